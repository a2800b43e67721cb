#include "support/wait_for.h"

#include <thread>

namespace support {

namespace {
constexpr std::chrono::milliseconds kCheckInterval{5};
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // One last look, so that a condition that came true during the final interval counts.
            return condition();
        }
        std::this_thread::sleep_for(kCheckInterval);
    }
    return true;
}

}  // namespace support
