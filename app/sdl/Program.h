// The danceclub program as a function, so that main() and tests run the same code.
#pragma once

namespace danceclub {

/// Parses the command line, runs what it asks for and returns the exit status; every
/// error is one line on stderr, never an exception.
int RunProgram(int argc, const char* const* argv);

}  // namespace danceclub
