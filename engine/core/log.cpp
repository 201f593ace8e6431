#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {
// Appends to a plain file only: a link in its place is not followed, a FIFO or device is not used.
std::FILE* OpenLogFile(const std::string& path, bool fresh) {
    int fd = ::open(
        path.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (fresh ? O_EXCL : 0), 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) ::close(fd);
    return f;
}
}  // namespace

FileLogSink::FileLogSink(const std::string& path, long keepBelow) : path_(path), keepBelow_(keepBelow) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > keepBelow)
        std::rename(path.c_str(), (path + ".1").c_str());
    file_ = OpenLogFile(path, false);
    if (!file_) return;
    if (::fstat(::fileno(file_), &st) == 0) written_ = st.st_size;
    id_ = Log::AddSink([this](const LogEntry& e) { Write(e); });
}

// Kept under its cap while running too: once over it, the file becomes "<path>.1" and a new one begins,
// so a long run (or a flood of lines) holds at most about twice the cap on disk.
void FileLogSink::Write(const LogEntry& e) {
    if (!file_) return;
    std::string line = Log::Format(e) + "\n";
    if (written_ > 0 && written_ + long(line.size()) > keepBelow_) {
        std::fclose(file_);
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        file_ = OpenLogFile(path_, true);
        written_ = 0;
        if (!file_) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
    written_ += long(line.size());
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
