#pragma once
// Reading a whole input file (content, a replay, a font) safely: only a regular file, and never more
// than a cap, so a device, a FIFO or a huge file is one error line instead of a hang or an abort.
#include <cstddef>
#include <string>

namespace engine {

// True with the file's bytes in `out`; otherwise false with `error` naming the problem in a few
// words ("is a folder", "is larger than 16 MB", "cannot be read (No such file or directory)").
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

}  // namespace engine
