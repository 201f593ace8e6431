#pragma once
#include <string>

namespace app {

// Creates the directory and its parents; false with `error` set when it cannot be used.
bool PrepareDataDir(const std::string& dir, std::string& error);

}  // namespace app
