#pragma once
/// Keeps the message loop responsive under a flood of relayed messages: posted messages come
/// before input and painting in a thread's queue, so the loop serves those first whenever this
/// many milliseconds have passed since it last did.

#include <chrono>

namespace host {

class InputPacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kPeriod{50};

    bool due(Clock::time_point now) const { return now - lastServed_ >= kPeriod; }
    void served(Clock::time_point now) { lastServed_ = now; }

private:
    Clock::time_point lastServed_{};
};

}  // namespace host
