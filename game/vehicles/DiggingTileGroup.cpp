/*
 * Saves which tiles of a group are still present and removes the missing ones again on the next
 * start. The first frame restores the saved state before it takes the first snapshot; after that
 * each frame, and each tile that goes, refreshes the snapshot. Disabling the group writes that
 * snapshot out, so tiles whose handles are already empty keep the last state seen.
 */
#include "game/vehicles/DiggingTileGroup.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace game {

namespace {
constexpr char kSeparator = '_';

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == kSeparator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The separator after the last entry adds no extra part: "1_0_" gives "1" and "0". An empty
    // entry in the middle is kept, so later entries still match their tiles.
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// A whole number, nothing before or after it.
bool ReadWhole(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that is no digit, so without the end check "0x" would
    // pass as 0 and remove a tile.
    return ec == std::errc() && ptr == end;
}
}  // namespace

void DiggingTileGroup::OnFirstFrame() {
    if (engine::Prefs::HasKey(GroupID)) LoadTileState();
    NoteTiles();
}

void DiggingTileGroup::OnFrame() {
    NoteTiles();
}

void DiggingTileGroup::NoteTiles() {
    // New slots start as present, so a tile never seen is saved as "1".
    _present.resize(tiles.size(), true);
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i]) _present[i] = tiles[i]->gameObject().activeSelf();
}

void DiggingTileGroup::OnDisable() {
    SaveTileState();
}

void DiggingTileGroup::LoadTileState() {
    keys = Split(engine::Prefs::GetString(GroupID));
    // A short or damaged entry keeps its tile: better a tile back than ground lost for good.
    bool damaged = keys.size() < tiles.size();
    for (size_t i = 0; i < tiles.size(); ++i) {
        int value = 1;
        if (i < keys.size() && !ReadWhole(keys[i], value)) {
            damaged = true;
            value = 1;
        }
        // Only an exact 0 removes a tile; other whole numbers keep it.
        if (value == 0 && tiles[i]) tiles[i]->gameObject().SetActive(false);
    }
    if (damaged)
        engine::Log::Warning("DiggingTileGroup " + GroupID + ": saved tiles \"" +
                             engine::Prefs::GetString(GroupID) +
                             "\" are short or unreadable; those tiles stay");
}

void DiggingTileGroup::SaveTileState() {
    NoteTiles();
    std::string state;
    for (bool present : _present) {
        state += present ? '1' : '0';
        state += kSeparator;
    }
    engine::Prefs::SetString(GroupID, state);
}

}  // namespace game
