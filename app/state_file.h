#pragma once
// Writing a small file so that a reader sees the old content or the whole new one, never half:
// a temporary file beside it, every write checked, then renamed over it.
#include <string>

namespace app {

// Returns false with `error` set to one line naming the file.
bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error);

}  // namespace app
