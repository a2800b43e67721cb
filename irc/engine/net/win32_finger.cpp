#include "irc/engine/net/win32_finger.h"

#include "irc/engine/net/win32_socket_stream.h"

#include <ws2tcpip.h>

#include <optional>

namespace irc {

namespace {

/// The view as the thread shows it: once the owner has asked the thread to end, the dialog counts
/// as gone, so nothing more is written to it.
class GuardedView final : public FingerView {
public:
    GuardedView(FingerView& view, const std::atomic<bool>& keepGoing) : view_(view), keepGoing_(keepGoing) {}
    bool open() override { return keepGoing_.load() && view_.open(); }
    bool aborted() override { return view_.aborted(); }
    void clearAbort() override { view_.clearAbort(); }
    void showOutput(const std::string& text) override {
        if (open()) {
            view_.showOutput(text);
        }
    }
    void appendOutput(std::string_view text) override {
        if (open()) {
            view_.appendOutput(text);
        }
    }
    void showStatus(std::string_view text) override {
        if (open()) {
            view_.showStatus(text);
        }
    }

private:
    FingerView& view_;
    const std::atomic<bool>& keepGoing_;
};

std::optional<in_addr> resolveIpv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

/// Waits in slices until the connect has finished: true once connected, false when it failed or
/// took longer than `kFingerConnectWait`.
bool awaitConnected(SOCKET socket, const std::atomic<bool>& keepGoing) {
    const auto deadline = std::chrono::steady_clock::now() + kFingerConnectWait;
    while (keepGoing.load() && std::chrono::steady_clock::now() < deadline) {
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(socket, &writable);
        FD_SET(socket, &failed);
        timeval slice{0, static_cast<long>(std::chrono::microseconds(kWaitSlice).count())};
        const int ready = ::select(0, nullptr, &writable, &failed, &slice);
        if (ready == SOCKET_ERROR || FD_ISSET(socket, &failed)) {
            return false;
        }
        if (ready > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

FingerConnection Win32FingerTransport::connect(std::string_view host, std::uint16_t port) {
    const auto address = resolveIpv4(std::string(host));
    if (!address) {
        return FingerConnection{.status = FingerConnectStatus::Unresolved};
    }
    win32::Socket socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!socket) {
        return FingerConnection{.status = FingerConnectStatus::Refused};
    }
    u_long nonBlocking = 1;
    ::ioctlsocket(socket.get(), FIONBIO, &nonBlocking);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr = *address;
    peer.sin_port = htons(port);
    const int started = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    if (started == SOCKET_ERROR &&
        (::WSAGetLastError() != WSAEWOULDBLOCK || !awaitConnected(socket.get(), keepGoing_))) {
        return FingerConnection{.status = FingerConnectStatus::Refused};
    }
    return FingerConnection{.status = FingerConnectStatus::Connected,
                            .stream = std::make_unique<SocketStream>(std::move(socket), keepGoing_,
                                                                     kFingerSilenceWait, Allowance::Silence)};
}

FingerThread::FingerThread(std::string address, std::shared_ptr<FingerView> view, std::uint16_t port,
                           FingerTransport* transport)
    : address_(std::move(address)), view_(std::move(view)), port_(port), transport_(transport) {}

std::unique_ptr<FingerThread> FingerThread::start(std::string address, std::shared_ptr<FingerView> view,
                                                  std::uint16_t port, FingerTransport* transport) {
    std::unique_ptr<FingerThread> finger(
        new FingerThread(std::move(address), std::move(view), port, transport));
    finger->thread_.reset(::CreateThread(nullptr, 0, threadMain, finger.get(), 0, nullptr));
    if (!finger->thread_) {
        return nullptr;
    }
    return finger;
}

FingerThread::~FingerThread() {
    stop();
    if (thread_) {
        ::WaitForSingleObject(thread_.get(), INFINITE);
    }
}

bool FingerThread::wait(DWORD timeout) {
    return !thread_ || ::WaitForSingleObject(thread_.get(), timeout) == WAIT_OBJECT_0;
}

bool FingerThread::finish(DWORD patience) {
    stop();
    const bool ended = wait(patience);
    if (thread_) {
        if (!ended) {
            ::TerminateThread(thread_.get(), 1);
        }
        thread_.reset();
    }
    return ended;
}

DWORD WINAPI FingerThread::threadMain(void* parameter) {
    auto& finger = *static_cast<FingerThread*>(parameter);
    {
        Win32FingerTransport sockets(finger.keepGoing_);
        GuardedView view(*finger.view_, finger.keepGoing_);
        runFinger(finger.address_, finger.transport_ != nullptr ? *finger.transport_ : sockets, view,
                  finger.port_);
    }
    // The view's owner learns from its release that this request has ended.
    finger.view_.reset();
    return 0;
}

}  // namespace irc
