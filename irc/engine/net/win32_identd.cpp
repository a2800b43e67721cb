#include "irc/engine/net/win32_identd.h"

#include "irc/engine/net/win32_socket_stream.h"
#include "irc/engine/services/error_texts.h"

#include "win32/socket.h"
#include "win32/unique_handle.h"

namespace irc {

namespace {

constexpr int kListenBacklog = 10;
/// How long a start waits for a server told to stop to let go of its port; it notices the stop
/// within one wait slice.
constexpr DWORD kWindDownWait = 2000;

}  // namespace

Win32IdentServer::Win32IdentServer(std::function<void(std::string)> report) : report_(std::move(report)) {}

Win32IdentServer::~Win32IdentServer() {
    shutDown();
}

void Win32IdentServer::forgetEndedLocked() {
    if (thread_ != nullptr && ::WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0) {
        ::CloseHandle(thread_);
        thread_ = nullptr;
    }
}

bool Win32IdentServer::running() {
    const std::lock_guard lock(mutex_);
    forgetEndedLocked();
    return thread_ != nullptr;
}

void Win32IdentServer::start(const IdentStart& start) {
    waitForStopping();
    const std::lock_guard lock(mutex_);
    forgetEndedLocked();
    if (thread_ != nullptr) {
        return;
    }
    settings_ = start;
    run_.store(true);
    thread_ = ::CreateThread(nullptr, 0, serverThread, this, 0, nullptr);
    if (thread_ == nullptr) {
        run_.store(false);
    }
}

void Win32IdentServer::waitForStopping() {
    HANDLE stopping = nullptr;
    {
        const std::lock_guard lock(mutex_);
        forgetEndedLocked();
        if (thread_ == nullptr || run_.load() ||
            ::DuplicateHandle(::GetCurrentProcess(), thread_, ::GetCurrentProcess(), &stopping, SYNCHRONIZE,
                              FALSE, 0) == FALSE) {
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
    if (thread_ == nullptr) {
        return true;
    }
    if (::WaitForSingleObject(thread_, timeout) != WAIT_OBJECT_0) {
        return false;
    }
    ::CloseHandle(thread_);
    thread_ = nullptr;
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
    while (run_.load()) {
        const int ready = waitReadable(listener.get());
        if (ready < 0) {
            report(kErrorSelect, ::WSAGetLastError());
            break;
        }
        if (ready == 0) {
            continue;
        }
        win32::Socket client(::accept(listener.get(), nullptr, nullptr));
        if (!client) {
            if (::WSAGetLastError() == WSAEWOULDBLOCK) {
                continue;
            }
            report(kErrorAccept, ::WSAGetLastError());
            break;
        }
        SocketStream stream(std::move(client), run_, kIdentClientWait);
        serveIdentRequest(stream, settings.identity);
    }
    listening_.store(false);
    ::shutdown(listener.get(), SD_BOTH);
}

}  // namespace irc
