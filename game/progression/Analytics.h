#pragma once
// Progress reports: day start and end, minutes spent per day, completion share and upgrade
// purchases go to the event service; the install-attribution service is started once. Minutes are
// accounted in stretches of play kept in the save store, so pauses and restarts are counted right.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace game {

class Analytics : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // The clock the day-time accounting reads; an empty one restores the wall clock.
    static void SetClock(Clock clock);
    // Where sent events are queued for upload, one JSON object a line; empty: nowhere.
    static void SetOutbox(std::string path);
    // Where the install event waits for the attribution service; empty: nowhere.
    static void SetAttributionOutbox(std::string path);
    // Makes the save's seed of event ids and commits it, once per save, before the first frame: an
    // event written again after a kill then gets the id it had, and a collector counts it once.
    static void PrepareEventIds();
    // Stops the uploaders (at most a second for a batch in flight); the rest waits for the next start.
    static void StopUploads();

    static void LevelStart(int currentLevel);
    static void LevelEnd(int currentLevel);
    static void DayCompletePercentage(int day, int percent);
    static void RemainderBeforeUpgrade(int upgradeIndex);

    static void SaveTime();
    static int CalcDifferenceTime();
    static int CalculateSpentTime();
    static void SaveSpentTime();

    // "savedTime" form: bit 63 set (a local time), bits 0-61 the UTC instant in 100 ns ticks
    // since 0001-01-01.
    static int64_t PackLocalTime(TimePoint t);
    static bool UnpackTime(const std::string& text, TimePoint& out);

    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

    // Called by the attribution service.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

private:
    static void SendEvent(const std::string& eventName, const std::string& parameterName,
                          const std::string& value);
    static TimePoint Now();
};

}  // namespace game
