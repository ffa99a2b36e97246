#pragma once

// Visibility is hidden by default; the entry points that a library offers to others are marked
// with this. The same mark on a declaration that another deliverable includes is harmless.
#if defined(_WIN32)
#define SUITE_EXPORT __declspec(dllexport)
#else
#define SUITE_EXPORT __attribute__((visibility("default")))
#endif
