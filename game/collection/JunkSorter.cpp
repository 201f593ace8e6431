/*
 * Works on static lists shared by all callers: pieces are registered, Sort groups them by weight,
 * and OnUpgrade then uses up the classes the magnet can lift. OnUpgrade sees only what the last
 * Sort grouped, so pieces added since then wait for the next one.
 */
#include "game/collection/JunkSorter.h"

#include <algorithm>

#include "game/collection/CollactableCube.h"
#include "game/common/WholeKilograms.h"

namespace game {

// Finds or creates a class. The reference holds only until the next new key, which may move the
// entries.
JunkSorter::JunkList& JunkSorter::Classes::At(int key) {
    auto it = index.find(key);
    if (it != index.end()) return entries[it->second].second;
    index.emplace(key, entries.size());
    entries.emplace_back(key, JunkList{});
    return entries.back().second;
}

void JunkSorter::Classes::Clear() {
    entries.clear();
    index.clear();
}

void JunkSorter::AddJunk(CollactableCube* junk) {
    _junkList.emplace_back(junk);
}

void JunkSorter::RemoveJunk(CollactableCube* junk) {
    auto it = std::find(_junkList.begin(), _junkList.end(), engine::Handle<CollactableCube>(junk));
    if (it != _junkList.end()) _junkList.erase(it);
}

void JunkSorter::Sort() {
    _junkDictionary.Clear();
    for (auto& junk : _junkList) {
        CollactableCube* piece = junk.Get();
        if (!piece) continue;  // went with its scene
        _junkDictionary.At(WholeKilograms(piece->GetItemWeight())).push_back(junk);
    }
}

// Classes up to the limit leave the dictionary and heavier ones stay, so a step reports only what
// it unlocks. With classes 5, 20 and 35, a limit of 20 activates the first two; a later 40,
// without a Sort between, activates just 35.
void JunkSorter::OnUpgrade(int maxWight) {
    std::vector<CollactableCube*> activated, passive;
    std::vector<std::pair<int, JunkList>> kept;
    for (auto& [key, pieces] : _junkDictionary.entries) {
        auto& into = key <= maxWight ? activated : passive;
        for (auto& h : pieces)
            if (CollactableCube* piece = h.Get()) into.push_back(piece);
        if (key > maxWight) kept.emplace_back(key, std::move(pieces));
    }
    for (CollactableCube* piece : activated) piece->Availability(true);
    for (CollactableCube* piece : passive) piece->Availability(false);

    _junkDictionary.Clear();
    for (auto& [key, pieces] : kept) _junkDictionary.At(key) = std::move(pieces);

    _activatedJunkTypes.clear();
    // try_emplace keeps the first piece met for a type.
    for (CollactableCube* piece : activated) _activatedJunkTypes.try_emplace(piece->ID(), piece);
}

std::vector<CollactableCube*> JunkSorter::GetActivatedJunkTypes() {
    std::vector<CollactableCube*> out;
    out.reserve(_activatedJunkTypes.size());
    for (auto& [type, piece] : _activatedJunkTypes)
        if (CollactableCube* p = piece.Get()) out.push_back(p);
    return out;
}

void JunkSorter::Reset() {
    _junkList.clear();
}

}  // namespace game
