/*
 * The preferences store holds the only copy of the total, so an update reads, adds and writes
 * back.
 */
#include "game/common/FinalProductCounter.h"

#include "engine/platform/prefs.h"
#include "game/common/Saturate.h"
#include "game/common/SaveKeys.h"

namespace game {

void FinalProductCounter::UpdateCounter(int value) {
    // Added in 64 bits, so the sum cannot overflow before it is narrowed for storage.
    engine::Prefs::SetInt(SaveKeys::FinalProductCounter, Saturated(int64_t(Count()) + value));
}

int FinalProductCounter::Count() {
    return engine::Prefs::GetInt(SaveKeys::FinalProductCounter, 0);
}

void FinalProductCounter::Reset() {
    engine::Prefs::SetInt(SaveKeys::FinalProductCounter, 0);
}

}  // namespace game
