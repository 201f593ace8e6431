#pragma once
// Events waiting for upload: a file of JSON objects, one a line, each stamped with a unique "id" so
// a collector can drop repeats. The game appends from its thread; one uploader thread reads the
// oldest lines and drops them once delivered. A kill at any moment loses no complete line: a partly
// written last line is skipped when the file is opened, and dropping writes a new file and renames
// it over the old one, carrying over whatever was appended meanwhile.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// A fresh random event id (128 bits as 36 characters of hex and dashes).
std::string NewEventId();
// The id of one logical event, in the same form: the same `seed` (random, one per save) and `name`
// (what the event is about) always give the same id, so an event written again after a kill keeps
// the id it had and a collector counts it once.
std::string EventIdFor(std::string_view seed, std::string_view name);

class EventOutbox {
public:
    static constexpr size_t kDefaultMaxBytes = size_t(10) << 20;

    // Opens, or creates, the outbox at `path`; repairs what a kill left behind (one warning). Only a
    // plain file is used (no link followed, no FIFO or device); a file over the bound keeps only its
    // newest events, read within the bound.
    explicit EventOutbox(std::string path, size_t maxBytes = kDefaultMaxBytes);
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    // Appends one JSON object ("{...}", no line break) with a new "id" as its first member.
    // Returns the id; empty when the disk refused (warned once).
    std::string Append(std::string_view object);
    // The same with the id given: an event sent again after a kill keeps the id it had, so a
    // collector drops the repeat.
    std::string Append(std::string_view object, const std::string& id);

    const std::string& Path() const { return path_; }
    // Where refused events are set aside: "x.jsonl" -> "x.rejected.jsonl".
    std::string SetAsidePath() const;
    size_t Size() const;
    size_t MaxBytes() const { return maxBytes_; }

    // The uploader's side; one thread only.
    struct Batch {
        std::string body;  // the lines, each with its line break
        int events = 0;
        bool oversize = false;    // a single line longer than the byte limit
        bool unreadable = false;  // the file no longer holds what was appended (cut or replaced)
    };
    // The oldest complete lines from byte `from` on (the start of a line): at most `maxEvents` of
    // them and `maxBytes` in all, or the first line alone when it is longer than that.
    Batch Peek(size_t from, int maxEvents, size_t maxBytes) const;
    // Drops the first `bytes` bytes (whole lines, as peeked). False when the new file cannot be
    // written; the outbox is then left as it was. A file cut under the outbox counts as dropped (the
    // outbox then holds what the file still holds).
    bool DropFront(size_t bytes);
    // Beyond the bound, drops the oldest lines down to nine tenths of it; returns how many went.
    int KeepInBounds();
    // After an unreadable peek: takes the file as it now is (its complete lines), so the uploader
    // starts over from its beginning.
    void Resync();

private:
    void Repair();
    std::string ReadRange(size_t from, size_t to) const;

    std::string path_;
    size_t maxBytes_;
    int fd_ = -1;  // replaced only by the uploader's thread, under mu_
    mutable std::mutex mu_;
    size_t size_ = 0;  // bytes of complete lines; guarded by mu_
    bool warnedWrite_ = false;
};

}  // namespace engine
