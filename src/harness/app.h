#pragma once

namespace harness {

// Parses the command line and runs the game in a window, headless, or driven by a play script.
// Returns the process exit code (0 success; for scripts 1 = an expectation failed, 2 = a script error).
int runApp(int argc, char** argv);

} // namespace harness
