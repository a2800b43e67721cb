#include "talk/core/routing/relay_gate.h"

namespace talk {
// Where a frame of admit or enter begins is the probe of what has gone. Stacks grow down: every
// object of a frame still running above lies higher, so a hold that lies lower than the probing
// frame was left by a frame that ended. Neither function may be inlined into a frame that holds.

[[gnu::noinline]] void RelayGate::admit(std::function<void()> work) {
    forgetUnwound(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    if (closed()) {
        waiting_.push_back(std::move(work));
        return;
    }
    if (!waiting_.empty()) {
        // Left behind by a hold that was unwound: that work goes first.
        waiting_.push_back(std::move(work));
        const Hold hold(*this);
        return;
    }
    const Hold hold(*this);
    work();
}

[[gnu::noinline]] void RelayGate::enter(const Hold* hold) {
    forgetUnwound(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    holds_.push_back(reinterpret_cast<std::uintptr_t>(hold));
}

void RelayGate::forgetUnwound(std::uintptr_t frame) {
    while (!holds_.empty() && holds_.back() < frame) {
        if (holds_.back() == draining_) {
            draining_ = 0;
        }
        holds_.pop_back();
    }
}

void RelayGate::release(const Hold* hold) {
    const auto own = reinterpret_cast<std::uintptr_t>(hold);
    // Holds newer than this one whose end never came were made by frames that have gone.
    while (!holds_.empty() && holds_.back() != own) {
        if (holds_.back() == draining_) {
            draining_ = 0;
        }
        holds_.pop_back();
    }
    if (holds_.empty()) {
        return;  // already forgotten: this hold was not the one that was unwound
    }
    if (holds_.size() > 1 || draining_ != 0) {
        holds_.pop_back();
        return;
    }
    // The last hold: what waited runs one by one with the gate still closed, so that whatever
    // arrives meanwhile waits behind the rest.
    draining_ = own;
    while (!waiting_.empty()) {
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        work();
    }
    draining_ = 0;
    holds_.pop_back();
}

}  // namespace talk
