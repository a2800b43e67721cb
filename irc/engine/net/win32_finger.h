#pragma once
/// The finger client over Windows Sockets: each finger runs on a thread of its own, which resolves
/// the host, connects and shows the answer through the caller's `FingerView`. The owner may ask it
/// to end at any time; it notices within one wait slice, also while resolving has finished and it
/// is connecting or reading.

#include "irc/engine/services/finger_client.h"

#include <windows.h>

#include "win32/unique_handle.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace irc {

/// How long a finger waits for the connection to be made, and then for each next part of the
/// answer, before it ends as if the server had closed.
inline constexpr std::chrono::milliseconds kFingerConnectWait{std::chrono::seconds(30)};
inline constexpr std::chrono::milliseconds kFingerSilenceWait{std::chrono::seconds(60)};

/// Connects over Windows Sockets, giving up when `keepGoing` is cleared.
class Win32FingerTransport final : public FingerTransport {
public:
    explicit Win32FingerTransport(const std::atomic<bool>& keepGoing) : keepGoing_(keepGoing) {}
    FingerConnection connect(std::string_view host, std::uint16_t port) override;

private:
    const std::atomic<bool>& keepGoing_;
};

class FingerThread {
public:
    /// Starts fingering "user@host" on `port`; none when no thread could be made. The thread lets go
    /// of `view` when it ends. Without `transport` it connects over Windows Sockets; one that is
    /// given must outlive the thread.
    static std::unique_ptr<FingerThread> start(std::string address, std::shared_ptr<FingerView> view,
                                               std::uint16_t port = kFingerPort,
                                               FingerTransport* transport = nullptr);
    /// Asks the thread to end and waits for it, unless `finish` has already let it go.
    ~FingerThread();
    FingerThread(const FingerThread&) = delete;
    FingerThread& operator=(const FingerThread&) = delete;

    /// Asks the thread to end; it shows nothing more.
    void stop() { keepGoing_.store(false); }
    /// Waits up to `timeout` for the thread to end; true when it has.
    bool wait(DWORD timeout);
    /// Asks the thread to end and gives it up to `patience`; one still running then (a name server
    /// that never answers) is ended. Nothing is waited for afterwards. True when it ended by itself.
    bool finish(DWORD patience);

private:
    FingerThread(std::string address, std::shared_ptr<FingerView> view, std::uint16_t port,
                 FingerTransport* transport);
    static DWORD WINAPI threadMain(void* parameter);

    std::string address_;
    std::shared_ptr<FingerView> view_;
    std::uint16_t port_;
    FingerTransport* transport_;
    std::atomic<bool> keepGoing_{true};
    win32::Handle thread_;
};

}  // namespace irc
