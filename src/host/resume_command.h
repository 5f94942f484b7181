#pragma once
// The command that goes on from where a window run was left: the same command
// line with --at the moment it had reached, quoted for a POSIX shell.
#include <string>
#include <vector>

namespace host {

// `program` and `args` as the program was started; `at_ms` the moment to go
// on from (whole seconds, rounded down). Any --at of its own is replaced.
std::string resumeCommand(const std::string& program, const std::vector<std::string>& args,
                          double at_ms);

// `text` as one word for a POSIX shell: as it is when it needs no quoting,
// else in single quotes.
std::string shellWord(const std::string& text);

}  // namespace host
