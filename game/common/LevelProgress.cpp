#include "game/common/LevelProgress.h"

namespace game {

void LevelProgress::AddToJunkCounter(float weight) {
    _allJunkWeight += weight;
}

void LevelProgress::OnCollected(float weight, bool calculateProgress) {
    _collectedJunkWeight += weight;
    if (calculateProgress) CalculateProgress();
}

float LevelProgress::Progress() {
    return CalculateProgress();
}

int LevelProgress::ProgressPrecent() {
    return int(Progress() * 100.f);
}

void LevelProgress::Reset() {
    _progress = 0.f;
    _allJunkWeight = 0.f;
    _collectedJunkWeight = 0.f;
    _complete = false;
}

float LevelProgress::CalculateProgress() {
    // Between a reset and the next day's junk registering there is no weight at all: a piece
    // pressed then must neither divide by zero nor win the new day.
    _progress = _allJunkWeight > 0.f ? _collectedJunkWeight / _allJunkWeight : 0.f;
    onProgressUpdate.Invoke(_progress);
    if (_progress > _checkPointPercent && !_complete) {
        _complete = true;
        onProgressComplete.Invoke();
    }
    return _progress;
}

}  // namespace game
