#pragma once
/// The identd server over Windows Sockets: one thread that accepts on the configured port and
/// answers one request per connection, serving up to `kMaxIdentClients` connections at once. A stop
/// request is noticed within one wait slice; a client that sends nothing is dropped after
/// `kIdentClientWait`, or sooner when newer clients need its place.

#include "irc/engine/services/ident_service.h"

#include <windows.h>

#include "win32/unique_handle.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace irc {

class Win32IdentServer final : public IdentService {
public:
    /// `report` shows a failure's status line on the empty console; it is called on the server's
    /// thread.
    explicit Win32IdentServer(std::function<void(std::string)> report);
    /// Stops the server and waits for its thread.
    ~Win32IdentServer() override;
    Win32IdentServer(const Win32IdentServer&) = delete;
    Win32IdentServer& operator=(const Win32IdentServer&) = delete;

    void start(const IdentStart& start) override;
    void stop() override;
    /// Stops the server and waits up to `timeout` for its thread; false when it is still running.
    bool shutDown(DWORD timeout = INFINITE);
    /// True once the server is listening, until it ends.
    bool listening() const { return listening_.load(); }
    /// True while the thread runs.
    bool running();

private:
    /// A start just after a stop serves again: the stopping thread is given time to end first.
    void waitForStopping();
    static DWORD WINAPI serverThread(void* parameter);
    void serve();
    void report(int code, int errorNumber);
    /// Closes the handle of a thread that has ended; under the lock.
    void forgetEndedLocked();

    std::function<void(std::string)> report_;
    std::mutex mutex_;
    win32::Handle thread_;
    IdentStart settings_;
    std::atomic<bool> run_{false};
    std::atomic<bool> listening_{false};
};

}  // namespace irc
