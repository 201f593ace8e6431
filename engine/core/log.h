#pragma once
// The log: plain developer lines, fanned out to sinks (standard error, a file, a test capture).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard error is a sink too; tests turn it off to keep their output readable.
    static void SetStderr(bool on);
    // The least level standard error shows (other sinks see every line). Info by default; the game
    // keeps the terminal to warnings and errors unless asked to be verbose.
    static void SetStderrLevel(LogLevel least);
    // Formats an entry the way the sinks print it: info as is, others with a level prefix.
    static std::string Format(const LogEntry& entry);
};

// Appends every line to a file, flushed per line so a killed process leaves a complete log. A file
// over `keepBelow` bytes, at start or while running, is kept as "<path>.1" (replacing the one before)
// and begun anew. Only a plain file is written: a link, FIFO or device in its place is left alone.
class FileLogSink {
public:
    static constexpr long kDefaultKeepBelow = 1024 * 1024;
    explicit FileLogSink(const std::string& path, long keepBelow = kDefaultKeepBelow);
    ~FileLogSink();
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool Ok() const { return file_ != nullptr; }

private:
    void Write(const LogEntry& entry);
    std::string path_;
    long keepBelow_;
    long written_ = 0;
    std::FILE* file_ = nullptr;
    int id_ = -1;
};

// Collects log lines while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    int ErrorCount() const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int id_ = -1;
};

}  // namespace engine
