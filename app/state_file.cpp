/*
 * A failed step removes the temporary file and leaves the target's old content in place.
 */
#include "app/state_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error) {
    // The same folder keeps the rename on one filesystem; the process id keeps two runs apart.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = tmp + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // `&& ok` stands last so that each call runs even after a failure: fclose must still release
    // the handle.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    int saved = errno;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        saved = errno;
        ok = false;
    }
    if (!ok) {
        std::remove(tmp.c_str());
        error = path + ": cannot be written (" + std::strerror(saved ? saved : errno) + ")";
    }
    return ok;
}

}  // namespace app
