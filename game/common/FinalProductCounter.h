#pragma once
// Product value made by the press and not yet paid out as coins; kept in the save store so that a
// stop never loses it.
namespace game {

class FinalProductCounter {
public:
    static void UpdateCounter(int value);
    static int Count();
    static void Reset();
};

}  // namespace game
