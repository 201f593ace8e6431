#pragma once
// Where the running executable lives, so that a program finds the files installed beside it.
#include <string>

namespace engine {

// The executable's directory, without a trailing slash; "." when the system cannot tell.
std::string ExecutableDir();
// The last part of a path, for log lines that name a file without the folders leading to it.
std::string FileName(const std::string& path);

}  // namespace engine
