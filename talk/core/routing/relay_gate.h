#pragma once
/// Lets talk take the engine's relays one at a time. While a relay is being routed, a window is
/// being made or a destroyed window is being let go, the host's thread can be re-entered: Windows
/// hands it the engine thread's sent messages whenever it waits in a window call, and the toolkit
/// reports killed windows destroyed at the end of whatever event it raises next. Work admitted
/// then is kept, in order, and runs as soon as the work in progress is done, so that no record is
/// routed into a group, entry or window that is half made or already on its way out.

#include <deque>
#include <functional>

namespace talk {

class RelayGate {
public:
    /// Keeps the gate closed for its lifetime; the last one to go runs what was kept meanwhile.
    class Hold {
    public:
        explicit Hold(RelayGate& gate) : gate_(gate) { ++gate_.depth_; }
        ~Hold() { gate_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        RelayGate& gate_;
    };

    /// Runs `work` now when the gate is open, else once it opens again, after everything admitted
    /// before it.
    void admit(std::function<void()> work);
    bool closed() const { return depth_ > 0; }

private:
    void release();

    int depth_ = 0;
    bool draining_ = false;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace talk
