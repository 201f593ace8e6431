#pragma once
// The day's account of junk weight: registered by the pieces of the day, collected by the press.
// A day completes once more than the checkpoint share of its weight has been collected.
#include "game/common/Event.h"

namespace game {

using OnProgressUpdate = Event<float>;
using OnProgressComplete = Event<>;

class LevelProgress {
public:
    static void AddToJunkCounter(float weight);
    static void OnCollected(float weight, bool calculateProgress);
    // Each read recalculates and tells the update listeners.
    static float Progress();
    static int ProgressPrecent();
    static float CheckPointPercent() { return _checkPointPercent; }
    // The stored result of the last calculation.
    static bool IsComplete() { return _progress > _checkPointPercent; }
    // Kilograms the press took today; reading it recalculates nothing.
    static float CollectedWeight() { return _collectedJunkWeight; }
    // Clears the day's account; listeners stay.
    static void Reset();

    static inline OnProgressUpdate onProgressUpdate;
    static inline OnProgressComplete onProgressComplete;

private:
    static float CalculateProgress();

    static inline float _allJunkWeight = 0.f;
    static inline float _collectedJunkWeight = 0.f;
    static inline bool _complete = false;
    static inline const float _checkPointPercent = 0.9f;
    static inline float _progress = 0.f;
};

}  // namespace game
