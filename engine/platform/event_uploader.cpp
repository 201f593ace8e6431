#include "engine/platform/event_uploader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/log_throttle.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kConnectTimeout{10'000};
// Delivered events are cut from the outbox at least once this many bytes have gone.
constexpr size_t kCutBytes = size_t(1) << 20;
// A Retry-After beyond this is taken as a broken header, not as a day-long silence.
constexpr milliseconds kMaxRetryAfter{24 * 3600 * 1000};

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// "Retry-After: 120" or "Retry-After: <HTTP date>"; negative when absent or unreadable.
milliseconds ParseRetryAfter(std::string value) {
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
    size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return milliseconds(-1);
    value = value.substr(first);
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (value.size() > 9) return kMaxRetryAfter;
        return std::min(milliseconds(std::stoll(value) * 1000), kMaxRetryAfter);
    }
    time_t when = curl_getdate(value.c_str(), nullptr);
    if (when < 0) return milliseconds(-1);
    time_t now = std::time(nullptr);
    return std::min(milliseconds(std::max<long long>(0, (long long)(when - now)) * 1000), kMaxRetryAfter);
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    const char name[] = "retry-after:";
    if (line.size() > sizeof name - 1 && strncasecmp(line.c_str(), name, sizeof name - 1) == 0)
        *static_cast<milliseconds*>(user) = ParseRetryAfter(line.substr(sizeof name - 1));
    return size * count;
}

}  // namespace

struct EventUploader::Reply {
    bool aborted = false;  // given up at quit
    long status = 0;       // 0: no answer
    std::string error;     // why there was no answer
    milliseconds retryAfter{-1};
};

EventUploader::EventUploader(std::shared_ptr<EventOutbox> outbox, UploaderSettings settings)
    : outbox_(std::move(outbox)), settings_(std::move(settings)) {
    // A line break in a header value would start a header of its own in the request.
    auto controls = [](const std::string& v) {
        return std::any_of(v.begin(), v.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    };
    if (!settings_.url.empty() && (controls(settings_.key) || controls(settings_.url))) {
        Log::Warning(settings_.name +
                     ": the key or the URL holds a line break or another control "
                     "character; nothing is sent, the events stay in the outbox");
        settings_.url.clear();
    }
    if (!settings_.url.empty()) {
        InitCurlOnce();
        multi_ = curl_multi_init();
    }
    thread_ = std::thread([this] { Run(); });
}

EventUploader::~EventUploader() {
    Stop();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void EventUploader::RequestStop() {
    {
        std::lock_guard lock(mu_);
        if (!stopping_) {
            stopping_ = true;
            quitBy_ = Clock::now() + settings_.quitWait;
        }
    }
    wake_.notify_all();
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void EventUploader::Stop() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

bool EventUploader::PastQuitWait() {
    std::lock_guard lock(mu_);
    return stopping_ && Clock::now() >= quitBy_;
}

bool EventUploader::WaitUntil(Clock::time_point when) {
    std::unique_lock lock(mu_);
    wake_.wait_until(lock, when, [this] { return stopping_; });
    return !stopping_;
}

void EventUploader::Run() {
    int failures = 0;
    // Delivered lines are cut from the file now and then rather than after every batch: each cut
    // rewrites what is left, and a long backlog would otherwise be copied once per batch. A kill
    // before the cut only sends them again, under the same ids.
    size_t delivered = 0;
    Clock::time_point lastCut = Clock::now();
    // Faults that recur pass after pass say so once a minute, not once a pass.
    LogThrottle cutWarn, readWarn;
    auto cut = [&] {
        lastCut = Clock::now();
        if (delivered == 0) return;
        if (outbox_->DropFront(delivered)) {
            delivered = 0;
        } else if (cutWarn.Ready()) {
            Log::Warning(settings_.name + " outbox " + FileName(outbox_->Path()) + " cannot be rewritten");
        }
    };
    // Set aside at once: a refused batch must not be refused and copied again after a kill.
    auto setAside = [&](const EventOutbox::Batch& batch, const std::string& why) {
        if (!SetAside(batch, why)) return Clock::now() + Backoff(failures++);
        delivered += batch.body.size();
        cut();
        return Clock::now();
    };
    int droppedSinceLog = 0;
    std::optional<Clock::time_point> lastDropLog;

    Clock::time_point next = Clock::now();
    while (WaitUntil(next)) {
        if (outbox_->Size() > outbox_->MaxBytes()) {
            cut();
            // Only on a cut file: dropping lines would move the delivered ones under our feet.
            if (delivered == 0) droppedSinceLog += outbox_->KeepInBounds();
            if (droppedSinceLog > 0 &&
                (!lastDropLog || Clock::now() - *lastDropLog >= std::chrono::hours(24))) {
                Log::Warning(settings_.name + " outbox is over " + std::to_string(outbox_->MaxBytes() >> 20) +
                             " MB: dropped the " + std::to_string(droppedSinceLog) + " oldest events");
                lastDropLog = Clock::now();
                droppedSinceLog = 0;
            }
        }
        if (delivered >= kCutBytes || Clock::now() - lastCut >= settings_.poll) cut();
        next = Clock::now() + settings_.poll;
        if (settings_.url.empty()) continue;
        EventOutbox::Batch batch = outbox_->Peek(delivered, settings_.maxEvents, settings_.maxBytes);
        if (batch.unreadable) {
            // Cut or emptied under us: start over from what the file holds now, after the usual
            // wait. Lines sent again keep their ids.
            if (readWarn.Ready())
                Log::Warning(settings_.name + " outbox " + FileName(outbox_->Path()) +
                             " shrank while it was read; reading it again from the start");
            outbox_->Resync();
            delivered = 0;
            continue;
        }
        if (batch.events == 0) continue;
        if (batch.oversize) {
            next = setAside(batch, "it is larger than a request may be");
            continue;
        }
        Reply reply = Post(batch.body);
        if (reply.aborted) break;
        if (reply.status >= 200 && reply.status < 300) {
            failures = 0;
            delivered += batch.body.size();
            next = Clock::now();
        } else if (reply.status == 429) {
            // The normal back-off is the floor: "Retry-After: 0" or a date gone by must not make
            // us ask again at once.
            if (failures == 0)
                Log::Info(settings_.name + " collector answered 429; waiting before the next try");
            next = Clock::now() + std::max(reply.retryAfter, Backoff(failures++));
        } else if (reply.status >= 400 && reply.status < 500) {
            failures = 0;
            next = setAside(batch, "the collector answered " + std::to_string(reply.status));
        } else {
            // One line when trouble starts, not one per try.
            if (failures == 0)
                Log::Info(settings_.name + " collector " +
                          (reply.status ? "answered " + std::to_string(reply.status)
                                        : "not reached (" + reply.error + ")") +
                          "; retrying");
            next = Clock::now() + Backoff(failures++);
        }
    }
    cut();
}

EventUploader::Reply EventUploader::Post(const std::string& body) {
    Reply reply;
    CURLM* multi = static_cast<CURLM*>(multi_);
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-ndjson");
    // No 100-continue round trip: the batch is small and the answer is all we wait for.
    headers = curl_slist_append(headers, "Expect:");
    if (!settings_.key.empty())
        headers = curl_slist_append(headers, (settings_.keyHeader + ": " + settings_.key).c_str());
    curl_easy_setopt(easy, CURLOPT_URL, settings_.url.c_str());
    // The URL comes from the environment: it may only name a web address, never a file or a program.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(kConnectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(settings_.requestTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reply.retryAfter);
    curl_multi_add_handle(multi, easy);

    int running = 1;
    while (true) {
        curl_multi_perform(multi, &running);
        if (running == 0) break;
        if (PastQuitWait()) {
            reply.aborted = true;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    if (!reply.aborted) {
        int left = 0;
        CURLcode result = CURLE_OK;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) result = msg->data.result;
        if (result == CURLE_OK)
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
        else
            reply.error = curl_easy_strerror(result);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    return reply;
}

bool EventUploader::SetAside(const EventOutbox::Batch& batch, const std::string& why) {
    std::string aside = outbox_->SetAsidePath();
    // A plain file only, no link followed: nothing outside the data directory is ever appended to.
    int fd = ::open(aside.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    struct stat st;
    bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (size_t done = 0; ok && done < batch.body.size();) {
        ssize_t n = ::write(fd, batch.body.data() + done, batch.body.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        done += n > 0 ? size_t(n) : 0;
    }
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) {
        // Kept rather than lost; it is tried again on the next pass.
        if (asideWarn_.Ready()) Log::Warning(settings_.name + ": " + FileName(aside) + " cannot be written");
        return false;
    }
    Log::Warning(settings_.name + ": a batch of " + std::to_string(batch.events) +
                 " events was set aside in " + FileName(aside) + ": " + why);
    return true;
}

}  // namespace engine
