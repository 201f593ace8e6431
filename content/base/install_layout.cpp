#include "content/base/install_layout.h"

#include <filesystem>

namespace content {

std::string SharedDirBeside(const std::string& executableDir) {
    // Relative, set by the build from its install directories; nothing of the build machine's paths.
    return (std::filesystem::path(executableDir) / FERROUS_SHARE_FROM_BIN).lexically_normal().string();
}

std::string ContentDirBeside(const std::string& executableDir) {
    return SharedDirBeside(executableDir) + "/content";
}

std::string FontDirBeside(const std::string& executableDir) {
    return SharedDirBeside(executableDir) + "/fonts";
}

}  // namespace content
