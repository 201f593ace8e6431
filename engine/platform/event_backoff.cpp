// The wait before a failed batch is sent again: one rule for every build's uploader.
#include <algorithm>
#include <random>

#include "engine/platform/event_uploader.h"

namespace engine {

std::chrono::milliseconds EventUploader::Backoff(int failures) {
    thread_local std::mt19937 gen{std::random_device{}()};
    std::chrono::milliseconds wait = settings_.backoffBase;
    for (int i = 0; i < failures && wait < settings_.backoffMax; ++i) wait *= 2;
    wait = std::min(wait, settings_.backoffMax);
    // Half fixed, half random: phones that lost the network together do not return together.
    std::uniform_int_distribution<long long> jitter(wait.count() / 2, wait.count());
    return std::chrono::milliseconds(jitter(gen));
}

}  // namespace engine
