#pragma once
// The game's version, written at build time: the project's version, and the commit when built from a
// checkout (empty otherwise).

namespace app {
extern const char* const kVersion;
extern const char* const kCommit;
}  // namespace app
