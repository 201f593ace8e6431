// The browser's uploader: no threads here, so the desktop's delivery loop runs as steps on the
// page's timers, and each batch goes out with fetch. Same batches, same answers, same waits.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/event_uploader.h"
#include "engine/platform/paths.h"

// web/library.js: POSTs the body and later calls ferrous_uploader_answer with the same id.
extern "C" void ferrous_fetch_post(int id, const char* url, const char* keyHeader, const char* key,
                                   const char* body, int bodyBytes, int timeoutMs);

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr size_t kCutBytes = size_t(1) << 20;
}  // namespace

struct EventUploader::Reply {
    long status = 0;    // 0: no answer
    std::string error;  // why there was no answer
    milliseconds retryAfter{-1};
};

namespace {
// The step state of one uploader, kept apart so an answer arriving after Stop finds nothing.
struct Steps {
    EventUploader* owner = nullptr;  // null once stopped, while a batch in flight is waited for
    std::shared_ptr<EventOutbox> outbox;
    std::string name;
    int id = 0;
    int failures = 0;
    size_t delivered = 0;
    Clock::time_point lastCut = Clock::now();
    bool cutWarned = false;
    int droppedSinceLog = 0;
    std::optional<Clock::time_point> lastDropLog;
    EventOutbox::Batch inFlight;
    long timer = 0;
    bool waiting = false;  // for an answer
};

std::map<int, Steps*>& Live() {
    static std::map<int, Steps*> live;
    return live;
}
int nextId = 1;
}  // namespace

// The steps of the delivery loop, each from a timer or a fetch's answer.
struct UploaderSteps {
    static void Schedule(Steps& s, milliseconds wait);
    static void Step(void* user);
    static void Abandon(void* user);
    static void End(Steps& s);
    static void Answer(int id, long status, std::chrono::milliseconds retryAfter, const char* error);
    static void Cut(Steps& s);
    static Clock::time_point SetAside(Steps& s, const EventOutbox::Batch& batch, const std::string& why);
};

EventUploader::EventUploader(std::shared_ptr<EventOutbox> outbox, UploaderSettings settings)
    : outbox_(std::move(outbox)), settings_(std::move(settings)) {
    auto* s = new Steps;
    s->owner = this;
    s->outbox = outbox_;
    s->name = settings_.name;
    s->id = nextId++;
    Live()[s->id] = s;
    multi_ = s;
    UploaderSteps::Schedule(*s, milliseconds(0));
}

EventUploader::~EventUploader() {
    Stop();
}

void EventUploader::Stop() {
    auto* s = static_cast<Steps*>(multi_);
    if (!s) return;
    if (s->timer) emscripten_clear_timeout(s->timer);
    s->timer = 0;
    UploaderSteps::Cut(*s);
    s->owner = nullptr;
    multi_ = nullptr;
    stopping_ = true;
    // A batch in flight gets quitWait to be answered, so a delivered one is not sent again. Past
    // that (or if the page goes) it stays in the outbox and goes again, under the same ids, on the
    // next start. Nothing here blocks: the answer or the timer ends it.
    if (s->waiting) {
        s->timer = emscripten_set_timeout(UploaderSteps::Abandon, double(settings_.quitWait.count()),
                                          reinterpret_cast<void*>(intptr_t(s->id)));
        return;
    }
    UploaderSteps::End(*s);
}

// Nothing here waits for a thread, so asking to stop is stopping.
void EventUploader::RequestStop() {
    Stop();
}

bool EventUploader::SetAside(const EventOutbox::Batch& batch, const std::string& why) {
    std::string aside = outbox_->SetAsidePath();
    std::ofstream out(aside, std::ios::app | std::ios::binary);
    out << batch.body;
    out.flush();
    if (!out) {
        Log::Warning(settings_.name + ": " + FileName(aside) + " cannot be written");
        return false;
    }
    Log::Warning(settings_.name + ": a batch of " + std::to_string(batch.events) +
                 " events was set aside in " + FileName(aside) + ": " + why);
    return true;
}

void UploaderSteps::Schedule(Steps& s, milliseconds wait) {
    s.timer = emscripten_set_timeout(Step, double(std::max<long long>(wait.count(), 0)),
                                     reinterpret_cast<void*>(intptr_t(s.id)));
}

void UploaderSteps::End(Steps& s) {
    if (s.timer) emscripten_clear_timeout(s.timer);
    Live().erase(s.id);
    delete &s;
}

void UploaderSteps::Abandon(void* user) {
    auto found = Live().find(int(reinterpret_cast<intptr_t>(user)));
    if (found == Live().end()) return;
    found->second->timer = 0;
    End(*found->second);
}

void UploaderSteps::Cut(Steps& s) {
    s.lastCut = Clock::now();
    if (s.delivered == 0) return;
    if (s.outbox->DropFront(s.delivered)) {
        s.delivered = 0;
    } else if (!s.cutWarned) {
        Log::Warning(s.name + " outbox " + FileName(s.outbox->Path()) + " cannot be rewritten");
        s.cutWarned = true;
    }
}

Clock::time_point UploaderSteps::SetAside(Steps& s, const EventOutbox::Batch& batch, const std::string& why) {
    EventUploader& u = *s.owner;
    if (!u.SetAside(batch, why)) return Clock::now() + u.Backoff(s.failures++);
    s.delivered += batch.body.size();
    Cut(s);
    return Clock::now();
}

void UploaderSteps::Step(void* user) {
    auto found = Live().find(int(reinterpret_cast<intptr_t>(user)));
    if (found == Live().end()) return;
    Steps& s = *found->second;
    if (!s.owner) return;
    EventUploader& u = *s.owner;
    s.timer = 0;
    auto& outbox = *u.outbox_;
    if (outbox.Size() > outbox.MaxBytes()) {
        Cut(s);
        // Only on a cut file: dropping lines would move the delivered ones under our feet.
        if (s.delivered == 0) s.droppedSinceLog += outbox.KeepInBounds();
        if (s.droppedSinceLog > 0 &&
            (!s.lastDropLog || Clock::now() - *s.lastDropLog >= std::chrono::hours(24))) {
            Log::Warning(u.settings_.name + " outbox is over " + std::to_string(outbox.MaxBytes() >> 20) +
                         " MB: dropped the " + std::to_string(s.droppedSinceLog) + " oldest events");
            s.lastDropLog = Clock::now();
            s.droppedSinceLog = 0;
        }
    }
    if (s.delivered >= kCutBytes || Clock::now() - s.lastCut >= u.settings_.poll) Cut(s);
    milliseconds wait = u.settings_.poll;
    if (!u.settings_.url.empty()) {
        EventOutbox::Batch batch = outbox.Peek(s.delivered, u.settings_.maxEvents, u.settings_.maxBytes);
        if (batch.events > 0 && batch.oversize) {
            wait = std::chrono::duration_cast<milliseconds>(
                SetAside(s, batch, "it is larger than a request may be") - Clock::now());
        } else if (batch.events > 0) {
            s.inFlight = std::move(batch);
            s.waiting = true;
            ferrous_fetch_post(s.id, u.settings_.url.c_str(), u.settings_.keyHeader.c_str(),
                               u.settings_.key.c_str(), s.inFlight.body.data(), int(s.inFlight.body.size()),
                               int(u.settings_.requestTimeout.count()));
            return;
        }
    }
    Schedule(s, wait);
}

void UploaderSteps::Answer(int id, long status, milliseconds retryAfter, const char* error) {
    auto found = Live().find(id);
    if (found == Live().end() || !found->second->waiting) return;
    Steps& s = *found->second;
    if (!s.owner) {
        // Stopped while this batch was out: only a delivery is kept; anything else is tried again on
        // the next start.
        if (status >= 200 && status < 300) {
            s.delivered += s.inFlight.body.size();
            Cut(s);
        }
        End(s);
        return;
    }
    EventUploader& u = *s.owner;
    EventUploader::Reply reply;
    reply.status = status;
    reply.error = error ? error : "";
    reply.retryAfter = retryAfter;
    s.waiting = false;
    Clock::time_point next;
    if (reply.status >= 200 && reply.status < 300) {
        s.failures = 0;
        s.delivered += s.inFlight.body.size();
        next = Clock::now();
    } else if (reply.status == 429) {
        next = Clock::now() + (reply.retryAfter.count() >= 0 ? reply.retryAfter : u.Backoff(s.failures++));
    } else if (reply.status >= 400 && reply.status < 500) {
        s.failures = 0;
        next = SetAside(s, s.inFlight, "the collector answered " + std::to_string(reply.status));
    } else {
        // One line when trouble starts, not one per try.
        if (s.failures == 0)
            Log::Info(u.settings_.name + " collector " +
                      (reply.status ? "answered " + std::to_string(reply.status)
                                    : "not reached (" + reply.error + ")") +
                      "; retrying");
        next = Clock::now() + u.Backoff(s.failures++);
    }
    s.inFlight = {};
    Schedule(s, std::chrono::duration_cast<milliseconds>(next - Clock::now()));
}

}  // namespace engine

// From web/library.js when a fetch settles: the status (0 when none came), Retry-After in
// milliseconds (negative when absent or unreadable) and why nothing came.
extern "C" EMSCRIPTEN_KEEPALIVE void ferrous_uploader_answer(int id, int status, double retryAfterMs,
                                                             const char* error) {
    engine::UploaderSteps::Answer(id, status, std::chrono::milliseconds((long long)retryAfterMs), error);
}
