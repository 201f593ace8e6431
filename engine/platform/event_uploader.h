#pragma once
// Sends an outbox's events to a collector over HTTP on a thread of its own, so no frame waits for
// the network. Batches of JSON lines are POSTed in file order; a batch leaves the outbox only once
// the collector answered 2xx. Network errors and 5xx are retried with growing, jittered waits;
// 429 waits as long as Retry-After asks; any other 4xx sets the batch aside with one log line.
// Without a URL nothing is sent and the thread only keeps the outbox within its bound.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/log_throttle.h"
#include "engine/platform/event_outbox.h"

namespace engine {

struct UploaderSettings {
    using Ms = std::chrono::milliseconds;
    std::string name = "analytics";  // names the service in log lines
    std::string url;                 // empty: nothing is sent
    std::string keyHeader = "X-Api-Key";
    std::string key;  // sent in keyHeader only; never logged
    int maxEvents = 100;
    size_t maxBytes = size_t(64) << 10;
    Ms poll{1000};  // how often an idle uploader looks for new events and cuts delivered ones
    Ms backoffBase{1000};
    Ms backoffMax{5 * 60 * 1000};
    Ms quitWait{1000};  // how long Stop lets a batch in flight finish
    Ms requestTimeout{30 * 1000};
};

class EventUploader {
public:
    EventUploader(std::shared_ptr<EventOutbox> outbox, UploaderSettings settings);
    // Stops as Stop does.
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Lets a batch in flight finish for at most quitWait, then ends the thread; what is left stays
    // in the outbox for the next start.
    void Stop();
    // Stop without waiting for the thread: several uploaders asked in turn wind down together, so
    // the quit waits once, not once per uploader.
    void RequestStop();

private:
    // The browser's form runs the same steps on the page's timers, having no threads.
    friend struct UploaderSteps;
    struct Reply;
    void Run();
    Reply Post(const std::string& body);
    // Copies a refused batch to the set-aside file, with one log line; false when that file cannot
    // be written (the batch then stays to be tried again).
    bool SetAside(const EventOutbox::Batch& batch, const std::string& why);
    std::chrono::milliseconds Backoff(int failures);
    bool WaitUntil(std::chrono::steady_clock::time_point when);
    bool PastQuitWait();

    std::shared_ptr<EventOutbox> outbox_;
    UploaderSettings settings_;
    void* multi_ = nullptr;  // the transfer's wait; Stop wakes it
    std::mutex mu_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point quitBy_;
    LogThrottle asideWarn_;
    std::thread thread_;
};

}  // namespace engine
