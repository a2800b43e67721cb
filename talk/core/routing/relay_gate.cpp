#include "talk/core/routing/relay_gate.h"

namespace talk {

void RelayGate::admit(std::function<void()> work) {
    if (closed()) {
        waiting_.push_back(std::move(work));
        return;
    }
    const Hold hold(*this);
    work();
}

void RelayGate::release() {
    if (depth_ > 1 || draining_) {
        --depth_;
        return;
    }
    // The last hold: what waited runs one by one with the gate still closed, so that whatever
    // arrives meanwhile waits behind the rest.
    draining_ = true;
    while (!waiting_.empty()) {
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        work();
    }
    draining_ = false;
    --depth_;
}

}  // namespace talk
