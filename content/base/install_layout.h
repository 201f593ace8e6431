#pragma once
// Where a Ferrous executable finds its shared files: <prefix>/bin/ferrous reads
// <prefix>/share/ferrous/content and .../fonts. The build tree mirrors that layout beside its
// executables, so a built game runs where it was built and an installed one wherever its prefix moves.
#include <string>

namespace content {

// The shared directory for an executable in `executableDir`.
std::string SharedDirBeside(const std::string& executableDir);
// The content data (the files of content/data) and the game's own copies of its fonts.
std::string ContentDirBeside(const std::string& executableDir);
std::string FontDirBeside(const std::string& executableDir);

}  // namespace content
