#include "irc/engine/net/win32_identd.h"

#include "irc/engine/net/win32_socket_stream.h"
#include "irc/engine/services/error_texts.h"

#include "win32/socket.h"
#include "win32/unique_handle.h"

#include <map>
#include <vector>

namespace irc {

namespace {

constexpr int kListenBacklog = 10;
/// How many waiting connections one pass takes in before it serves those it has.
constexpr int kAcceptsPerPass = 64;
constexpr int kReadBlock = 512;
/// How long a start waits for a server told to stop to let go of its port; it notices the stop
/// within one wait slice.
constexpr DWORD kWindDownWait = 2000;

}  // namespace

Win32IdentServer::Win32IdentServer(std::function<void(std::string)> report) : report_(std::move(report)) {}

Win32IdentServer::~Win32IdentServer() {
    shutDown();
}

void Win32IdentServer::forgetEndedLocked() {
    if (thread_ && ::WaitForSingleObject(thread_.get(), 0) == WAIT_OBJECT_0) {
        thread_.reset();
    }
}

bool Win32IdentServer::running() {
    const std::lock_guard lock(mutex_);
    forgetEndedLocked();
    return static_cast<bool>(thread_);
}

void Win32IdentServer::start(const IdentStart& start) {
    waitForStopping();
    const std::lock_guard lock(mutex_);
    forgetEndedLocked();
    if (thread_) {
        return;
    }
    settings_ = start;
    run_.store(true);
    thread_.reset(::CreateThread(nullptr, 0, serverThread, this, 0, nullptr));
    if (!thread_) {
        run_.store(false);
    }
}

void Win32IdentServer::waitForStopping() {
    HANDLE stopping = nullptr;
    {
        const std::lock_guard lock(mutex_);
        forgetEndedLocked();
        if (!thread_ || run_.load() ||
            ::DuplicateHandle(::GetCurrentProcess(), thread_.get(), ::GetCurrentProcess(), &stopping,
                              SYNCHRONIZE, FALSE, 0) == FALSE) {
            return;
        }
    }
    // Waited for outside the lock, which the thread takes as it begins.
    const win32::Handle owned(stopping);
    ::WaitForSingleObject(owned.get(), kWindDownWait);
}

void Win32IdentServer::stop() {
    run_.store(false);
}

bool Win32IdentServer::shutDown(DWORD timeout) {
    stop();
    const std::lock_guard lock(mutex_);
    if (!thread_) {
        return true;
    }
    if (::WaitForSingleObject(thread_.get(), timeout) != WAIT_OBJECT_0) {
        return false;
    }
    thread_.reset();
    return true;
}

DWORD WINAPI Win32IdentServer::serverThread(void* parameter) {
    static_cast<Win32IdentServer*>(parameter)->serve();
    return 0;
}

void Win32IdentServer::report(int code, int errorNumber) {
    if (const auto text = errorText(code, errorNumber); text && report_) {
        report_(text->text);
    }
}

void Win32IdentServer::serve() {
    IdentStart settings;
    {
        const std::lock_guard lock(mutex_);
        settings = settings_;
    }
    win32::Socket listener(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!listener) {
        report(kErrorSocket, ::WSAGetLastError());
        return;
    }
    u_long nonBlocking = 1;
    ::ioctlsocket(listener.get(), FIONBIO, &nonBlocking);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(settings.port);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        report(kErrorBind, ::WSAGetLastError());
        return;
    }
    if (::listen(listener.get(), kListenBacklog) == SOCKET_ERROR) {
        report(kErrorListen, ::WSAGetLastError());
        return;
    }
    listening_.store(true);
    IdentClients clients(settings.identity);
    std::map<SOCKET, win32::Socket> sockets;
    const auto drop = [&](SOCKET socket) {
        if (const auto found = sockets.find(socket); found != sockets.end()) {
            ::shutdown(socket, SD_BOTH);
            sockets.erase(found);
        }
    };
    // Reads what a client has sent; answers and closes it once its line is whole.
    const auto take = [&](SOCKET socket) {
        char block[kReadBlock];
        const int got = ::recv(socket, block, sizeof block, 0);
        if (got < 0 && ::WSAGetLastError() == WSAEWOULDBLOCK) {
            return;
        }
        if (got <= 0) {
            clients.remove(socket);
            drop(socket);
            return;
        }
        const IdentClients::Fed fed =
            clients.feed(socket, std::string_view(block, static_cast<std::size_t>(got)));
        if (fed.outcome == IdentClients::Fed::Outcome::Answer) {
            // A few dozen bytes into an empty send buffer: the write does not wait.
            ::send(socket, fed.reply.data(), static_cast<int>(fed.reply.size()), 0);
        }
        if (fed.outcome != IdentClients::Fed::Outcome::Waiting) {
            drop(socket);
        }
    };
    while (run_.load()) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener.get(), &readable);
        for (const auto& [socket, owned] : sockets) {
            FD_SET(socket, &readable);
        }
        timeval slice{0, static_cast<long>(std::chrono::microseconds(kWaitSlice).count())};
        const int ready = ::select(0, &readable, nullptr, nullptr, &slice);
        if (ready == SOCKET_ERROR) {
            report(kErrorSelect, ::WSAGetLastError());
            break;
        }
        const auto now = IdentClients::Clock::now();
        std::vector<SOCKET> waiting;
        for (const auto& [socket, owned] : sockets) {
            if (FD_ISSET(socket, &readable)) {
                waiting.push_back(socket);
            }
        }
        for (const SOCKET socket : waiting) {
            take(socket);
        }
        bool failed = false;
        // Every connection waiting is taken in; each reads at once what it has sent already.
        for (int accepted = 0; FD_ISSET(listener.get(), &readable) && accepted < kAcceptsPerPass;
             ++accepted) {
            win32::Socket client(::accept(listener.get(), nullptr, nullptr));
            if (!client) {
                const int error = ::WSAGetLastError();
                if (error != WSAEWOULDBLOCK && error != WSAECONNRESET) {
                    report(kErrorAccept, error);
                    failed = true;
                }
                break;
            }
            const SOCKET socket = client.get();
            u_long clientNonBlocking = 1;
            ::ioctlsocket(socket, FIONBIO, &clientNonBlocking);
            if (const auto evicted = clients.admit(socket, now)) {
                drop(static_cast<SOCKET>(*evicted));
            }
            sockets.emplace(socket, std::move(client));
            take(socket);
        }
        if (failed) {
            break;
        }
        for (const IdentClients::Key expired : clients.expire(now)) {
            drop(static_cast<SOCKET>(expired));
        }
    }
    for (auto& [socket, owned] : sockets) {
        ::shutdown(socket, SD_BOTH);
    }
    listening_.store(false);
    ::shutdown(listener.get(), SD_BOTH);
}

}  // namespace irc
