/*
 * Counts the calls to FaultPoint across the whole process in one Seam, which reads the environment
 * once, on the first call; later changes to the variables have no effect.
 */
#include "engine/core/fault_point.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {
struct Seam {
    long killAt = -1;
    int logFd = -1;
    std::atomic<long> count{0};
    Seam() {
        if (const char* at = std::getenv("FERROUS_FAULT_AT"); at && *at)
            killAt = std::strtol(at, nullptr, 10);
        if (const char* log = std::getenv("FERROUS_FAULT_LOG"); log && *log)
            logFd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
};
Seam& S() {
    static Seam seam;
    return seam;
}
}  // namespace

void FaultPoint(const char* what) {
    Seam& s = S();
    if (s.killAt < 0 && s.logFd < 0) return;
    // The atomic increment numbers the calls from 1 without repeats, so a killAt of 0 matches
    // none.
    long n = ++s.count;
    // Logged before the exit check, so the point that ends the process is named too.
    if (s.logFd >= 0) {
        std::string line = std::string(what) + "\n";
        ssize_t written = ::write(s.logFd, line.data(), line.size());
        (void)written;
    }
    // No destructors, no flushing: the state on disk is exactly what a kill would leave.
    if (n == s.killAt) ::_exit(86);
}

}  // namespace engine
