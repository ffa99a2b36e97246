#pragma once

namespace core {

// Called before the module makes its first web view. The browser engine refuses to start for
// the root user inside its sandbox and ends the process; for root, and only for root, its pages
// therefore run without the sandbox. From then on the engine's libraries stay loaded until the
// process ends.
void PrepareWebEngine();

} // namespace core
