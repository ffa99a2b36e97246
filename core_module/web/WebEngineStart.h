#pragma once

namespace core {

// Called once, before the library makes its first web view. The module's pages are drawn by Qt
// Quick's software renderer: a page then needs no OpenGL window, so the program's window is
// neither made for OpenGL at its start (loading OpenGL is much of a start-up) nor made anew,
// vanishing for a moment, when the first page appears. The browser engine refuses to start for
// the root user inside its sandbox and ends the process; for root, and only for root, its pages
// therefore run without the sandbox.
void PrepareWebEngine();

} // namespace core
