#pragma once
#include <string>

namespace app {

// Creates the directory and its parents; false with `error` set when it cannot be used.
bool PrepareDataDir(const std::string& dir, std::string& error);
// False with `error` set (one line) when something other than a plain file (a link, a FIFO, a
// folder, a device) stands in the directory under the name of a file the game writes.
bool CheckDataDirEntries(const std::string& dir, std::string& error);

// An exclusive hold on a data directory for as long as it lives, so two instances never write over
// each other's saves. The system lets go when the process ends, however it ends.
class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // False with `error` set when another process holds the directory or it cannot be locked.
    bool Acquire(const std::string& dir, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace app
