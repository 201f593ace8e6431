#pragma once
// Issues junk identifiers while a yard is authored. Identifiers share one save store across all
// locations, so they must be unique everywhere; 0 marks a piece that is not tracked.
namespace game {

struct IDGeneratorScriptable {
    int _currentID = 0;  // the last identifier issued

    int Next() { return ++_currentID; }
};

class IDGenerator {
public:
    static inline IDGeneratorScriptable* Instance = nullptr;
};

}  // namespace game
