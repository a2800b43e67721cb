#pragma once
/// Lets talk take the engine's relays one at a time. While a relay is being routed, a window is
/// being made or a destroyed window is being let go, the host's thread can be re-entered: Windows
/// hands it the engine thread's sent messages whenever it waits in a window call, and the toolkit
/// reports killed windows destroyed at the end of whatever event it raises next. Work admitted
/// then is kept, in order, and runs as soon as the work in progress is done, so that no record is
/// routed into a group, entry or window that is half made or already on its way out.
///
/// A fault caught outside talk can unwind the stack past a hold without running its destructor,
/// which would keep the gate closed for good. So the gate notes where on the stack each hold
/// lives, and a hold whose frame provably is gone (it lay below the frame of a later entry, on
/// the one thread talk runs on) no longer counts.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace talk {

class RelayGate {
public:
    /// Keeps the gate closed for its lifetime; the last one to go runs what was kept meanwhile.
    class Hold {
    public:
        explicit Hold(RelayGate& gate) : gate_(gate) { gate_.enter(this); }
        ~Hold() { gate_.release(this); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        RelayGate& gate_;
    };

    /// Runs `work` now when the gate is open, else once it opens again, after everything admitted
    /// before it.
    void admit(std::function<void()> work);
    bool closed() const { return !holds_.empty(); }

private:
    void enter(const Hold* hold);
    void release(const Hold* hold);
    /// Forgets the holds that lay below the calling frame: they were unwound without their end.
    void forgetUnwound(std::uintptr_t frame);

    std::vector<std::uintptr_t> holds_;  ///< where each hold lives, the newest last
    std::uintptr_t draining_ = 0;        ///< the hold whose end runs what waited, or 0
    std::deque<std::function<void()>> waiting_;
};

}  // namespace talk
