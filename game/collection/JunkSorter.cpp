#include "game/collection/JunkSorter.h"

namespace game {

namespace {
std::vector<int>& Activated() {
    static std::vector<int> v;
    return v;
}
}  // namespace

void JunkSorter::Reset() {
    Activated().clear();
}

void JunkSorter::Sort() {}

void JunkSorter::OnUpgrade(int) {
    Activated().clear();
}

std::vector<int> JunkSorter::GetActivatedJunkTypes() {
    return Activated();
}

}  // namespace game
