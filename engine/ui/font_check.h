#pragma once
// Checks a TrueType file before the glyph reader sees it. The reader trusts every offset and count
// in the file, so a truncated or damaged font would make it read past its buffer. The check follows
// the reader's own paths for the characters the game draws (the table directory, cmap lookups,
// metrics, outlines and their components, kerning) and refuses the file when any read would leave
// the table it belongs to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// True when `data` is a font the reader can use for `codePoints`; otherwise `problem` says why in a
// few words ("the glyf table lies beyond the end of the file").
bool CheckTrueType(const unsigned char* data, size_t size, const std::vector<uint32_t>& codePoints,
                   std::string& problem);

}  // namespace engine
