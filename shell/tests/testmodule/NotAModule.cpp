// A shared library without the module exports, for the shell's tests: it must be loaded,
// found wanting and freed again.
extern "C" __attribute__((visibility("default"))) int NotAModuleValue()
{
    return 42;
}
