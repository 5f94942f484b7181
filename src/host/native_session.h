#pragma once
// One run of the program: sets up the machine for the options, runs the show
// and everything the options ask to be written along the way.
#include <string>
#include <vector>

#include "session/options.h"

namespace host {

// `program` and `args`: the command line the options came from, for saying
// how to go on after a window was closed. Returns the process exit code.
int runSession(const session::Options& options, const std::string& program,
               const std::vector<std::string>& args);

}  // namespace host
