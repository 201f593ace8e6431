#include "app/data_dir.h"

#include <unistd.h>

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

}  // namespace app
