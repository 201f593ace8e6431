#include "engine/core/log.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    // Lines also come from the platform's worker threads (the event uploader). Recursive: a sink
    // may log or add sinks.
    std::recursive_mutex mu;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    LogLevel stderrLeast = LogLevel::Info;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}

std::string Log::Format(const LogEntry& e) {
    switch (e.level) {
        case LogLevel::Warning:
            return "warning: " + e.text;
        case LogLevel::Error:
            return "error: " + e.text;
        default:
            return e.text;
    }
}

void Log::Write(LogLevel level, const std::string& text) {
    LogEntry e{level, text};
    LogState& s = State();
    std::lock_guard lock(s.mu);
    if (s.toStderr && level >= s.stderrLeast) std::fprintf(stderr, "%s\n", Format(e).c_str());
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(e);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mu);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mu);
    State().sinks.erase(id);
}
void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mu);
    State().toStderr = on;
}

void Log::SetStderrLevel(LogLevel least) {
    std::lock_guard lock(State().mu);
    State().stderrLeast = least;
}

FileLogSink::FileLogSink(const std::string& path, long keepBelow) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > keepBelow)
        std::rename(path.c_str(), (path + ".1").c_str());
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) return;
    std::FILE* f = file_;
    id_ = Log::AddSink([f](const LogEntry& e) {
        std::fprintf(f, "%s\n", Log::Format(e).c_str());
        std::fflush(f);
    });
}

FileLogSink::~FileLogSink() {
    if (id_ >= 0) Log::RemoveSink(id_);
    if (file_) std::fclose(file_);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (auto& e : entries_) n += e.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

int LogCapture::ErrorCount() const {
    int n = 0;
    for (auto& e : entries_) n += e.level == LogLevel::Error ? 1 : 0;
    return n;
}

}  // namespace engine
