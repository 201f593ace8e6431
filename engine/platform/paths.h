#pragma once
// Where the running executable lives, so that a program finds the files installed beside it.
#include <string>

namespace engine {

// The executable's directory, without a trailing slash; "." when the system cannot tell.
std::string ExecutableDir();

}  // namespace engine
