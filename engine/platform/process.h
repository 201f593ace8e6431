#pragma once
// Running a helper program and reading what it said: e.g. the game checking a content folder in a
// second copy of itself, so a broken file can never touch the running game.
#include <string>
#include <vector>

namespace engine {

struct ProcessResult {
    int exitCode = -1;       // -1 when it could not start or did not end by itself
    std::string stderrText;  // what it wrote on standard error, at most 64 KB
};

// Runs `argv[0]` with the arguments `argv` as they stand (no shell reads them) and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv);
// The running executable's own path; empty when the system cannot tell.
std::string ExecutablePath();

}  // namespace engine
