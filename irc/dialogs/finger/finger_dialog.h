#pragma once
/// The Finger window: one at a time. Each Finger press runs a request on a finger thread of its
/// own; only the newest request writes to the window. The threads are kept here, beyond the
/// window: `shutDown` ends them while the plug-in unloads, since none may be waited for once the
/// library itself is going (a thread cannot end while its library is being let go of).

#include "irc/dialogs/framework/modeless_dialog.h"
#include "irc/engine/net/win32_finger.h"

#include <memory>
#include <vector>

namespace irc {
class Engine;
class ContactBook;
}  // namespace irc

namespace irc::dialogs {

class FingerWindow {
public:
    /// `book` holds the common fingers (may be null). The requests connect to `port` over Windows
    /// Sockets, or through `transport` when one is given; it must outlive this object.
    FingerWindow(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                 FingerTransport* transport = nullptr, std::uint16_t port = kFingerPort)
        : environment_(environment), engine_(engine), book_(book), transport_(transport), port_(port) {}
    /// As above with a transport of the owner's; without one each thread connects over Windows
    /// Sockets and ends its waits when asked, which is what the plug-in wants.
    FingerWindow(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                 FingerTransport& transport)
        : FingerWindow(environment, engine, book, &transport) {}
    /// Ends what `shutDown` has not.
    ~FingerWindow();
    FingerWindow(const FingerWindow&) = delete;
    FingerWindow& operator=(const FingerWindow&) = delete;

    /// The open window, or a new one centred on the screen.
    HWND open();
    HWND window() const { return slot_ ? slot_->window() : nullptr; }
    void close();

    /// Starts a request's thread; false when none could be made.
    bool startFinger(const std::string& address, std::shared_ptr<FingerView> view);
    /// Asks every request's thread to end.
    void stopFingers();
    /// How long the threads still connecting or resolving are given to end.
    static constexpr DWORD kStopPatience = 2000;
    /// Closes the window and ends every request's thread, giving them together up to `patience`
    /// before those still running are ended by force.
    void shutDown(DWORD patience = kStopPatience);

private:
    DialogEnvironment environment_;
    Engine& engine_;
    ContactBook* book_;
    FingerTransport* transport_;
    std::uint16_t port_;
    ModelessDialog* slot_ = nullptr;
    std::vector<std::unique_ptr<FingerThread>> threads_;
};

}  // namespace irc::dialogs
