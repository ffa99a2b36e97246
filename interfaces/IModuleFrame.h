#pragma once

// The shell as a module sees it. Implemented by the shell; a module only ever calls SetTitle.
// Both deliverables compile against this one declaration: the order of the virtual operations
// is binding and must not change.
class IModuleFrame
{
public:
    // The module never deletes the frame.
    virtual ~IModuleFrame() = default;

    // Reserved; the shell returns false and nothing calls it.
    virtual bool ReservedA(void *reserved) = 0;
    // Sets the title of the shell's main window (UTF-16, null-terminated); true.
    virtual bool SetTitle(const char16_t *text) = 0;
    // Reserved; the shell returns false and nothing calls it.
    virtual bool ReservedB(void *reserved1, void *reserved2) = 0;
    // Ends the process at once with exit code 6.
    virtual void Terminate() = 0;
};
