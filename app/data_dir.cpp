#include "app/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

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
    // Permissions do not tell everything (root, a read-only or pseudo file system such as /proc):
    // a file made and removed again does.
    std::string probe = dir + "/.write-check-XXXXXX";
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = dir + ": cannot write in the data directory (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(name.data());
    return true;
}

bool CheckDataDirEntries(const std::string& dir, std::string& error) {
    // The files the game writes there: the store and its logs, the log, the outboxes and what they
    // set aside. Anything but a plain file under one of these names would take our writes elsewhere
    // (a link) or hang them (a FIFO, a device).
    static const char* const kNames[] = {
        "prefs.sqlite",
        "prefs.sqlite-wal",
        "prefs.sqlite-shm",
        "ferrous.log",
        "ferrous.log.1",
        "analytics.jsonl",
        "attribution.jsonl",
        "analytics.jsonl.tmp",
        "attribution.jsonl.tmp",
        "analytics.rejected.jsonl",
        "attribution.rejected.jsonl",
    };
    for (const char* name : kNames) {
        std::string path = dir + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        const char* kind = S_ISLNK(st.st_mode)    ? "a symbolic link"
                           : S_ISDIR(st.st_mode)  ? "a folder"
                           : S_ISFIFO(st.st_mode) ? "a FIFO"
                                                  : "a device or socket";
        error = path + ": is " + kind +
                ", not a plain file; the game writes only its own files there "
                "(remove it or give another --data-dir)";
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
