#pragma once
// One run of the program: sets up the machine for the options, runs the show
// and everything the options ask to be written along the way.
#include "host/options.h"

namespace host {

// Returns the process exit code.
int runSession(const Options& options, const char* argv0);

}  // namespace host
