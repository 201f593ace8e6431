#include "app/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

bool PrepareDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = dir + ": cannot use as data directory (" + (ec ? ec.message() : "not a directory") + ")";
        return false;
    }
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        error = dir + ": data directory is not readable and writable";
        return false;
    }
    return true;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::Acquire(const std::string& dir, std::string& error) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error = dir + ": cannot lock the data directory (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    int why = errno;
    ::close(fd_);
    fd_ = -1;
    error = why == EWOULDBLOCK ? dir + ": another instance of ferrous uses this data directory"
                               : dir + ": cannot lock the data directory (" + std::strerror(why) + ")";
    return false;
}

}  // namespace app
