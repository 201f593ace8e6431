#include "game/progression/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/event_outbox.h"
#include "engine/platform/event_uploader.h"
#include "engine/platform/prefs.h"
#include "game/common/Saturate.h"
#include "game/common/SaveKeys.h"
#include "game/progression/GameManager.h"

namespace game {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// 0001-01-01 to 1970-01-01 in 100 ns ticks.
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kLocalKind = uint64_t(1) << 63;
constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;

struct State {
    Analytics::Clock clock;
    std::shared_ptr<engine::EventOutbox> outbox;
    std::shared_ptr<engine::EventOutbox> attribution;
    // A pause closes the stretch of play time; until the resume opens the next one there is
    // nothing more to add, so a quit then must not count the stretch again.
    bool stretchClosed = false;
};
State& S() {
    static State s;
    return s;
}

std::string JsonEscape(const std::string& in) {
    std::string out;
    for (char c : in) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string FormatTime(Analytics::TimePoint t, bool utc, const char* format) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    if (utc)
        gmtime_r(&tt, &tm);
    else
        localtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Both services are collectors reached over HTTP: events wait in an outbox in the data directory
// and an uploader sends them from a thread of the platform's. URLs and keys are settings; the keys
// are never logged or written.
struct Services {
    std::unique_ptr<engine::EventUploader> attribution;
    std::unique_ptr<engine::EventUploader> events;
};
Services& Svc() {
    static Services s;
    return s;
}

std::string Setting(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The save's seed of event ids. The game makes and commits it at start (PrepareEventIds), before
// any event takes an id from it; made here only where nothing did (tests).
std::string EventSeed() {
    std::string seed = engine::Prefs::GetString(SaveKeys::EventSeed, "");
    if (seed.empty()) {
        seed = engine::NewEventId();
        engine::Prefs::SetString(SaveKeys::EventSeed, seed);
    }
    return seed;
}

// What makes an event one logical event: its name and parameter name, and for day progression, whose
// one parameter name every day shares, the day too. A day started again after a kill, or a day change
// cut short by one, sends its events again under the ids they had.
std::string EventId(const std::string& eventName, const std::string& parameterName,
                    const std::string& value) {
    std::string name = eventName + "\n" + parameterName;
    if (eventName == "Day_progression") name += "\n" + value;
    return engine::EventIdFor(EventSeed(), name);
}

std::shared_ptr<engine::EventOutbox> OpenOutbox(std::string path) {
    return path.empty() ? nullptr : std::make_shared<engine::EventOutbox>(std::move(path));
}

// Without a URL or key nothing is sent (one log line), but the outbox is still kept in bounds.
std::unique_ptr<engine::EventUploader> StartUploader(std::shared_ptr<engine::EventOutbox> outbox,
                                                     const char* name, const char* urlSetting,
                                                     const char* keySetting, const std::string& idleLine) {
    engine::UploaderSettings settings;
    settings.name = name;
    settings.url = Setting(urlSetting);
    settings.key = Setting(keySetting);
    const char* missing = settings.url.empty() ? urlSetting : settings.key.empty() ? keySetting : nullptr;
    if (missing) {
        engine::Log::Info(idleLine + missing + " is not set");
        settings.url.clear();
    }
    if (!outbox) return nullptr;
    return std::make_unique<engine::EventUploader>(std::move(outbox), std::move(settings));
}

}  // namespace

void Analytics::PrepareEventIds() {
    if (engine::Prefs::HasKey(SaveKeys::EventSeed)) return;
    EventSeed();
    engine::Prefs::Save();
}

void Analytics::SetClock(Clock clock) {
    S().clock = std::move(clock);
}

void Analytics::SetOutbox(std::string path) {
    S().outbox = OpenOutbox(std::move(path));
}

void Analytics::SetAttributionOutbox(std::string path) {
    S().attribution = OpenOutbox(std::move(path));
}

void Analytics::StopUploads() {
    // Both asked first, then both waited for: two hanging collectors cost one quit wait, not two.
    for (auto* u : {Svc().attribution.get(), Svc().events.get()})
        if (u) u->RequestStop();
    Svc().attribution.reset();
    Svc().events.reset();
}

Analytics::TimePoint Analytics::Now() {
    return S().clock ? S().clock() : std::chrono::system_clock::now();
}

int64_t Analytics::PackLocalTime(TimePoint t) {
    int64_t sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100;
    uint64_t ticks = uint64_t(sinceEpoch + kEpochTicks) & kTicksMask;
    return int64_t(ticks | kLocalKind);
}

bool Analytics::UnpackTime(const std::string& text, TimePoint& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    uint64_t bits = uint64_t(v);
    int64_t ticks = int64_t(bits & kTicksMask);
    // A damaged number may name a moment the clock cannot hold, or one whose distance to now it
    // cannot hold; such a mark is no moment at all. Half the clock's range keeps both in reach.
    int64_t sinceEpochTicks = ticks - kEpochTicks;
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // A clock coarser than a tick (microseconds where the C++ library is not GNU's) holds every tick.
    constexpr int64_t kReach = std::ratio_less_v<TimePoint::period, Ticks::period>
                                   ? std::chrono::duration_cast<Ticks>(TimePoint::duration::max()).count() / 2
                                   : std::numeric_limits<int64_t>::max() / 2;
    if (sinceEpochTicks > kReach || sinceEpochTicks < -kReach) return false;
    out = TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(sinceEpochTicks)));
    return true;
}

void Analytics::SendEvent(const std::string& eventName, const std::string& parameterName,
                          const std::string& value) {
    engine::Log::Info("////" + eventName + " " + parameterName + " " + value);
    if (!S().outbox) return;
    // The outbox puts the event's own "id" in front, so the collector can drop one sent twice.
    S().outbox->Append("{\"event\":\"" + JsonEscape(eventName) + "\",\"params\":{\"" +
                           JsonEscape(parameterName) + "\":\"" + JsonEscape(value) + "\"},\"time\":\"" +
                           FormatTime(Now(), true, "%Y-%m-%dT%H:%M:%SZ") + "\"}",
                       EventId(eventName, parameterName, value));
}

void Analytics::LevelStart(int currentLevel) {
    if (currentLevel != engine::Prefs::GetInt(SaveKeys::RecordedLevel, 0)) {
        SendEvent("Day_progression", "Day_start", std::to_string(currentLevel));
        engine::Prefs::SetInt(SaveKeys::RecordedLevel, currentLevel);
    }
    SaveTime();
}

void Analytics::LevelEnd(int currentLevel) {
    SendEvent("Day_progression", "Day_complete", std::to_string(currentLevel));
    SendEvent("Day_complete_time", "Day_" + std::to_string(currentLevel),
              std::to_string(CalculateSpentTime()));
    engine::Prefs::SetInt(SaveKeys::SpentTime, 0);
}

void Analytics::DayCompletePercentage(int day, int percent) {
    SendEvent("Day_completion_percentage", "Day_" + std::to_string(day), std::to_string(percent));
}

void Analytics::RemainderBeforeUpgrade(int upgradeIndex) {
    int money = GameManager::Instance ? GameManager::Instance->Money() : 0;
    SendEvent("Remainder_before_upgrade", "Upgrade_" + std::to_string(upgradeIndex), std::to_string(money));
}

void Analytics::SaveTime() {
    S().stretchClosed = false;
    TimePoint now = Now();
    engine::Prefs::SetString(SaveKeys::SavedTime, std::to_string(PackLocalTime(now)));
    engine::Log::Info("Saving this date to prefs: " + FormatTime(now, false, "%m/%d/%Y %H:%M:%S"));
}

int Analytics::CalcDifferenceTime() {
    TimePoint saved;
    // A stretch that was never started (or whose mark is damaged) counts as no time at all.
    if (!UnpackTime(engine::Prefs::GetString(SaveKeys::SavedTime, ""), saved)) return 0;
    auto minutes = std::chrono::duration_cast<std::chrono::minutes>(Now() - saved).count();
    return Saturated(minutes);
}

int Analytics::CalculateSpentTime() {
    int spent = Saturated(int64_t(engine::Prefs::GetInt(SaveKeys::SpentTime, 0)) + CalcDifferenceTime());
    engine::Log::Info("Spent time : " + std::to_string(spent));
    return spent;
}

void Analytics::SaveSpentTime() {
    engine::Prefs::SetInt(SaveKeys::SpentTime, CalculateSpentTime());
}

void Analytics::OnFirstFrame() {
    // The install event is written once per install, before any URL may be set, and waits in its
    // outbox until delivered. The flag is committed at once so a kill cannot write it twice.
    if (S().attribution && !engine::Prefs::HasKey(SaveKeys::InstallRecorded)) {
        std::string time = FormatTime(Now(), true, "%Y-%m-%dT%H:%M:%SZ");
        if (!S().attribution
                 ->Append("{\"event\":\"install\",\"app\":\"\",\"time\":\"" + time + "\"}",
                          engine::EventIdFor(EventSeed(), "install"))
                 .empty()) {
            engine::Prefs::SetInt(SaveKeys::InstallRecorded, 1);
            engine::Prefs::Save();
        }
    }
    Services& s = Svc();
    s.attribution = StartUploader(S().attribution, "attribution", "FERROUS_ATTRIBUTION_URL",
                                  "FERROUS_ATTRIBUTION_KEY", "attribution service not started: ");
    s.events = StartUploader(S().outbox, "analytics", "FERROUS_ANALYTICS_URL", "FERROUS_ANALYTICS_KEY",
                             "analytics events are kept in the outbox only: ");
}

void Analytics::OnPause(bool paused) {
    if (paused) {
        if (!S().stretchClosed) SaveSpentTime();
        S().stretchClosed = true;
    } else {
        S().stretchClosed = false;
        SaveTime();
    }
}

void Analytics::OnQuit() {
    if (!S().stretchClosed) SaveSpentTime();
    StopUploads();
}

void Analytics::OnDestroy() {
    StopUploads();
}

void Analytics::onConversionDataSuccess(const std::string& conversionData) {
    engine::Log::Info("onConversionDataSuccess " + conversionData);
}
void Analytics::onConversionDataFail(const std::string& error) {
    engine::Log::Info("onConversionDataFail " + error);
}
void Analytics::onAppOpenAttribution(const std::string& attributionData) {
    engine::Log::Info("onAppOpenAttribution " + attributionData);
}
void Analytics::onAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Info("onAppOpenAttributionFailure " + error);
}

}  // namespace game
