#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string SizeText(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    // Non-blocking, so opening a FIFO does not wait for a writer; the kind is checked on what was
    // opened, not on the name, so nothing can be swapped in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st;
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else if (S_ISDIR(st.st_mode)) {
        error = "is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
    } else if (st.st_size < 0 || size_t(st.st_size) > maxBytes) {
        error = "is larger than " + SizeText(maxBytes);
    } else {
        out.assign(size_t(st.st_size), '\0');
        size_t got = 0;
        ok = true;
        // A file that grows while read is cut at the cap; one that shrinks is read as it is now.
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::string("cannot be read (") + std::strerror(errno) + ")";
                ok = false;
                break;
            }
            if (n == 0) break;
            got += size_t(n);
        }
        out.resize(got);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
