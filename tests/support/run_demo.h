#pragma once
// Runs the built program as a user would, in a scratch working directory.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing_support {

struct DemoRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string shellQuote(const std::string& s) {
    std::string q("'");
    for (char c : s) c == '\'' ? q.append("'\\''") : q.append(1, c);
    return q.append("'");
}

inline DemoRun runDemo(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    // Built with append: operator+ on a literal trips a false -Wrestrict in GCC 12.
    std::string cmd("cd ");
    cmd.append(shellQuote(cwd.string())).append(" && ").append(shellQuote(DEMO_BINARY));
    for (const auto& a : args) cmd.append(" ").append(shellQuote(a));
    cmd.append(" >").append(shellQuote((cwd / ".out").string()));
    cmd.append(" 2>").append(shellQuote((cwd / ".err").string()));
    const int status = std::system(cmd.c_str());
    DemoRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(cwd / ".out");
    run.err = slurp(cwd / ".err");
    return run;
}

// The trace's lines, and the last event name in it.
inline std::vector<std::string> traceLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string eventOf(const std::string& line) {
    const auto at = line.find("\"event\":\"");
    if (at == std::string::npos) return {};
    const auto start = at + 9;
    return line.substr(start, line.find('"', start) - start);
}

// The machine time of a trace line, in milliseconds.
inline double msOf(const std::string& line) { return std::stod(line.substr(line.find("\"ms\":") + 5)); }

}  // namespace testing_support
