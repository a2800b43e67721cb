#pragma once
/// The engine's `Network` over Windows Sockets. Sockets are non-blocking and read in blocks; a send
/// that the socket takes only in part sends the remainder. `wait` selects on the watched sockets
/// together with a wake-up socket, so the loop wakes at once for a new connection, a finished
/// resolution or a stop, and waits (instead of failing) when nothing else is watched.
///
/// A link ends as soon as any call on it sees it fail: an error from `send`, on whichever thread,
/// makes the next `wait` report the socket readable at once and its `receive` return the error. A
/// socket that select leaves quiet for a second is asked itself (a peek) whether its link stands,
/// since select does not report a reset link on every socket layer.
///
/// Each resolution and each DNS command's lookup runs on a worker thread of its own with its own
/// copy of the name; its answer is matched by ticket, so an answer for an attempt that is gone is
/// dropped.

#include "irc/engine/net/network.h"

#include "sdk/layout.h"
#include "win32/socket.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace irc {

class Win32Network final : public Network {
public:
    Win32Network() = default;
    /// Waits for the workers (see `stopWorkers`).
    ~Win32Network() override;
    Win32Network(const Win32Network&) = delete;
    Win32Network& operator=(const Win32Network&) = delete;

    /// Makes the wake-up socket; Windows Sockets must be started. False when it cannot be made.
    bool open();
    /// Closes every socket; resolutions still running are dropped when they end.
    void closeAll();
    /// Waits up to `timeout` for the resolver threads to end, then ends those still running.
    void stopWorkers(DWORD timeout);
    /// The system socket behind an id, 0 when it is closed.
    sdk::SocketHandle handleOf(SocketId socket);

    SocketId openTcp() override;
    int lastError() const override;
    ConnectOutcome connect(SocketId socket, Ipv4Address address, std::uint16_t port) override;
    ReceiveOutcome receive(SocketId socket) override;
    std::size_t send(SocketId socket, std::string_view bytes) override;
    void close(SocketId socket) override;
    std::string localAddress(SocketId socket) override;
    std::vector<Ready> wait(const std::vector<Watch>& watches, std::chrono::milliseconds timeout) override;
    void wake() override;
    void resolve(std::uint64_t ticket, std::string name) override;
    std::vector<Resolved> takeResolved() override;
    void lookUp(std::uint64_t ticket, std::string text, bool reverse) override;
    std::vector<LookedUp> takeLookedUp() override;
    std::int64_t now() override;
    std::int64_t localOffset() override;
    std::int64_t localOffsetAt(std::int64_t unixSeconds) override;

private:
    struct Job;
    static DWORD WINAPI resolveWorker(void* parameter);

    std::shared_ptr<win32::Socket> find(SocketId socket);
    void startWorker(Job* job);
    void finished(std::uint64_t ticket, std::optional<Ipv4Address> address);
    void answered(std::uint64_t ticket, std::optional<std::string> answer);
    /// The error an earlier call saw on the socket, 0 when none.
    int failureOf(SocketId socket);
    void markFailed(SocketId socket, int error);
    /// The peer closed or reset the link; false while it stands (with or without data waiting).
    static bool linkGone(SOCKET socket);

    std::mutex mutex_;
    std::unordered_map<SocketId, std::shared_ptr<win32::Socket>> sockets_;
    std::unordered_map<SocketId, int> failures_;
    SocketId lastId_ = kNoSocket;
    /// When each watched socket was last seen ready or asked; the engine thread's alone.
    std::unordered_map<SocketId, DWORD> probed_;
    win32::Socket wakeReceiver_;
    win32::Socket wakeSender_;

    std::mutex resolvedMutex_;
    std::vector<Resolved> resolved_;
    std::vector<LookedUp> lookedUp_;
    std::vector<win32::Handle> workers_;
};

}  // namespace irc
