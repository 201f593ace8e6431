#include "engine/platform/event_outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/fault_point.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {

constexpr std::string_view kIdPrefix = "{\"id\":\"";

// 128 bits as a UUID of `version`, variant 1, in its usual text form.
std::string FormatUuid(uint64_t hi, uint64_t lo, unsigned version) {
    hi = (hi & ~uint64_t(0xF000)) | (uint64_t(version & 0xF) << 12);
    lo = (lo & ~(uint64_t(3) << 62)) | (uint64_t(2) << 62);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32),
                  unsigned(hi >> 16) & 0xFFFF, unsigned(hi) & 0xFFFF, unsigned(lo >> 48),
                  (unsigned long long)(lo & 0xFFFFFFFFFFFFull));
    return buf;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(size_t(n));
    }
    return true;
}

// The outbox itself: a plain file or nothing. No link is followed (it could point anywhere), and a
// FIFO or device is refused before anything waits on it.
int OpenOutbox(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// A new file that did not exist: whatever stood under the name (a stale copy, a link) is removed first,
// never written through.
int OpenTemp(const std::string& path) {
    ::unlink(path.c_str());
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
}

std::string Stamp(std::string_view object, const std::string& id) {
    std::string out;
    out.reserve(object.size() + id.size() + 10);
    out += kIdPrefix;
    out += id;
    out += '"';
    std::string_view rest = object.substr(1);
    size_t first = rest.find_first_not_of(" \t");
    if (first != std::string_view::npos && rest[first] != '}') out += ',';
    out += rest;
    return out;
}

}  // namespace

std::string NewEventId() {
    // Ids must differ across installs, so they come from the system's entropy and not from the
    // game's seeded generator.
    thread_local std::mt19937_64 gen([] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }());
    uint64_t hi = gen(), lo = gen();
    return FormatUuid(hi, lo, 4);
}

std::string EventIdFor(std::string_view seed, std::string_view name) {
    // Two FNV-1a passes with different offsets over seed, a separator and name: stable across runs,
    // builds and machines, which std::hash is not.
    auto fnv = [&](uint64_t h) {
        auto mix = [&h](unsigned char c) {
            h ^= c;
            h *= 0x100000001b3ull;
        };
        for (char c : seed) mix(static_cast<unsigned char>(c));
        mix(0);
        for (char c : name) mix(static_cast<unsigned char>(c));
        // A final avalanche: FNV's last bytes otherwise touch only the low bits.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    };
    uint64_t hi = fnv(0xcbf29ce484222325ull), lo = fnv(0x84222325cbf29ce4ull);
    return FormatUuid(hi, lo, 8);  // version 8: made by its own rule
}

EventOutbox::EventOutbox(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    fd_ = OpenOutbox(path_);
    if (fd_ < 0) {
        Log::Warning(
            FileName(path_) + ": the outbox cannot be opened (" +
            (errno == EINVAL || errno == ELOOP ? std::string("not a plain file") : std::strerror(errno)) +
            ")");
        warnedWrite_ = true;
        return;
    }
    Repair();
}

EventOutbox::~EventOutbox() {
    if (fd_ >= 0) ::close(fd_);
}

std::string EventOutbox::SetAsidePath() const {
    const std::string ext = ".jsonl";
    if (path_.size() > ext.size() && path_.compare(path_.size() - ext.size(), ext.size(), ext) == 0)
        return path_.substr(0, path_.size() - ext.size()) + ".rejected" + ext;
    return path_ + ".rejected";
}

size_t EventOutbox::Size() const {
    std::lock_guard lock(mu_);
    return size_;
}

std::string EventOutbox::ReadRange(size_t from, size_t to) const {
    std::string out(to > from ? to - from : 0, '\0');
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, off_t(from + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    out.resize(got);
    return out;
}

// What a kill can leave: a last line without its line break. Outboxes written before events had
// ids get theirs here, once, so a resend after a kill carries the same ids.
void EventOutbox::Repair() {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return;
    size_t fileSize = size_t(st.st_size);
    // Over the bound, only the newest nine tenths of it are read: those are all the outbox would keep.
    size_t skipped = 0;
    if (fileSize > maxBytes_) skipped = fileSize - maxBytes_ / 10 * 9;
    std::string all = ReadRange(skipped, fileSize);
    bool rewrite = false;
    if (skipped > 0) {
        size_t first = all.find('\n');
        size_t cut = first == std::string::npos ? all.size() : first + 1;
        all.erase(0, cut);
        Log::Warning(FileName(path_) + ": the outbox was over " + std::to_string(maxBytes_ >> 20) +
                     " MB: dropped its oldest " + std::to_string(skipped + cut) + " bytes");
        rewrite = true;
    }
    size_t complete = all.rfind('\n');
    complete = complete == std::string::npos ? 0 : complete + 1;
    bool partial = complete < all.size();

    std::string fixed;
    int damaged = 0;
    for (size_t at = 0; at < complete;) {
        size_t end = all.find('\n', at);
        std::string_view line(all.data() + at, end - at);
        at = end + 1;
        if (line.size() < 2 || line.front() != '{' || line.back() != '}') {
            ++damaged;
            rewrite = true;
            continue;
        }
        if (line.substr(0, kIdPrefix.size()) == kIdPrefix) {
            fixed.append(line).push_back('\n');
        } else {
            fixed.append(Stamp(line, NewEventId())).push_back('\n');
            rewrite = true;
        }
    }
    if (partial)
        Log::Warning(FileName(path_) + ": skipped a partly written last line (" +
                     std::to_string(all.size() - complete) + " bytes); it is not sent");
    if (damaged > 0)
        Log::Warning(FileName(path_) + ": skipped " + std::to_string(damaged) + " damaged lines");

    if (rewrite) {
        std::string tmp = path_ + ".tmp";
        int t = OpenTemp(tmp);
        if (t >= 0 && WriteAll(t, fixed) && ::fdatasync(t) == 0 &&
            ::rename(tmp.c_str(), path_.c_str()) == 0) {
            ::close(fd_);
            fd_ = t;
            size_ = fixed.size();
            FaultPoint("outbox repair");
            return;
        }
        if (t >= 0) ::close(t);
        ::unlink(tmp.c_str());
    }
    // Cutting the fragment keeps the next append from gluing onto it.
    if (skipped == 0 && partial && ::ftruncate(fd_, off_t(complete)) != 0)
        Log::Warning(FileName(path_) + ": the outbox cannot be repaired");
    if (skipped > 0) {
        // Not rewritten: appending after the old bytes would still leave a file over its bound,
        // and the oldest events there were never meant to go out again.
        Log::Warning(FileName(path_) + ": the outbox cannot be repaired");
        ::close(fd_);
        fd_ = -1;
        warnedWrite_ = true;
        size_ = 0;
        return;
    }
    size_ = complete;
}

std::string EventOutbox::Append(std::string_view object) {
    return Append(object, NewEventId());
}

std::string EventOutbox::Append(std::string_view object, const std::string& id) {
    if (object.empty() || object.front() != '{' || id.empty()) return {};
    std::string line = Stamp(object, id);
    line += '\n';
    std::lock_guard lock(mu_);
    if (fd_ >= 0 && WriteAll(fd_, line)) {
        size_ += line.size();
        FaultPoint("outbox append");
        return id;
    }
    // A short write must not leave half a line for the next append to continue.
    if (fd_ >= 0) {
        int cut = ::ftruncate(fd_, off_t(size_));
        (void)cut;
    }
    if (!warnedWrite_) Log::Warning(FileName(path_) + ": the outbox cannot be written");
    warnedWrite_ = true;
    return {};
}

EventOutbox::Batch EventOutbox::Peek(size_t from, int maxEvents, size_t maxBytes) const {
    Batch batch;
    size_t end = Size();
    if (end <= from || fd_ < 0) return batch;
    std::string head = ReadRange(from, std::min(end, from + maxBytes));
    // Fewer bytes than were appended: someone cut the file under us.
    if (head.size() < std::min(end, from + maxBytes) - from) {
        batch.unreadable = true;
        return batch;
    }
    size_t cut = 0;
    for (size_t at = 0; batch.events < maxEvents;) {
        size_t nl = head.find('\n', at);
        if (nl == std::string::npos) break;
        cut = at = nl + 1;
        ++batch.events;
    }
    if (batch.events == 0) {
        // Only a line longer than the limit gets here: find where it ends.
        std::string rest = ReadRange(from, end);
        size_t nl = rest.find('\n');
        if (nl == std::string::npos) {
            batch.unreadable = true;
            return batch;
        }
        batch.body = rest.substr(0, nl + 1);
        batch.events = 1;
        batch.oversize = true;
        return batch;
    }
    head.resize(cut);
    batch.body = std::move(head);
    return batch;
}

bool EventOutbox::DropFront(size_t bytes) {
    if (fd_ < 0) return false;
    size_t end = Size();
    std::string rest = ReadRange(bytes, end);
    // Cut under us: the lines to drop are gone already. What the file holds now is kept as it is.
    if (rest.size() < end - std::min(end, bytes)) {
        Resync();
        return true;
    }
    std::string tmp = path_ + ".tmp";
    int t = OpenTemp(tmp);
    // The bulk is written and synced before taking the lock, so appends wait only for the few
    // lines that arrived meanwhile.
    bool ok = t >= 0 && WriteAll(t, rest) && ::fdatasync(t) == 0;
    int old = -1;
    if (ok) {
        std::lock_guard lock(mu_);
        std::string tail = ReadRange(end, size_);
        ok = WriteAll(t, tail) && ::rename(tmp.c_str(), path_.c_str()) == 0;
        if (ok) {
            old = fd_;
            fd_ = t;
            size_ = rest.size() + tail.size();
            FaultPoint("outbox rewrite");
        }
    }
    // Closing the replaced file frees its blocks: no reason to hold appends up for that.
    if (ok) {
        ::close(old);
        return true;
    }
    if (t >= 0) ::close(t);
    ::unlink(tmp.c_str());
    return false;
}

void EventOutbox::Resync() {
    std::lock_guard lock(mu_);
    if (fd_ < 0) return;
    struct stat st;
    if (::fstat(fd_, &st) != 0) return;
    size_t now = std::min(size_, size_t(st.st_size));
    std::string tail = ReadRange(now > maxBytes_ ? now - maxBytes_ : 0, now);
    size_t nl = tail.rfind('\n');
    size_ = nl == std::string::npos ? 0 : now - tail.size() + nl + 1;
}

int EventOutbox::KeepInBounds() {
    size_t size = Size();
    if (size <= maxBytes_) return 0;
    size_t target = maxBytes_ / 10 * 9;
    std::string all = ReadRange(0, size);
    size_t cut = 0;
    int dropped = 0;
    while (cut < all.size() && all.size() - cut > target) {
        size_t nl = all.find('\n', cut);
        if (nl == std::string::npos) break;
        cut = nl + 1;
        ++dropped;
    }
    return DropFront(cut) ? dropped : 0;
}

}  // namespace engine
