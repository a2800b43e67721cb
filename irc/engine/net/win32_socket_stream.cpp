#include "irc/engine/net/win32_socket_stream.h"

namespace irc {

namespace {

constexpr int kReadBlock = 2048;

std::chrono::steady_clock::time_point deadlineAfter(std::chrono::milliseconds allowance) {
    const auto now = std::chrono::steady_clock::now();
    if (allowance >= std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::time_point::max() - now)) {
        return std::chrono::steady_clock::time_point::max();
    }
    return now + allowance;
}

}  // namespace

int waitReadable(SOCKET socket) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval slice{0, static_cast<long>(std::chrono::microseconds(kWaitSlice).count())};
    const int ready = ::select(0, &readable, nullptr, nullptr, &slice);
    if (ready == SOCKET_ERROR) {
        return -1;
    }
    return ready > 0 ? 1 : 0;
}

SocketStream::SocketStream(win32::Socket socket, const std::atomic<bool>& keepGoing,
                           std::chrono::milliseconds allowance, Allowance kind)
    : socket_(std::move(socket)),
      keepGoing_(keepGoing),
      allowance_(allowance),
      kind_(kind),
      deadline_(deadlineAfter(allowance)) {}

StreamRead SocketStream::read(std::string& bytes) {
    while (socket_) {
        if (!keepGoing_.load() || std::chrono::steady_clock::now() >= deadline_) {
            return StreamRead::Closed;
        }
        const int ready = waitReadable(socket_.get());
        if (ready < 0) {
            return StreamRead::Error;
        }
        if (ready == 0) {
            continue;
        }
        char block[kReadBlock];
        const int got = ::recv(socket_.get(), block, kReadBlock, 0);
        if (got > 0) {
            bytes.append(block, static_cast<std::size_t>(got));
            if (kind_ == Allowance::Silence) {
                deadline_ = deadlineAfter(allowance_);
            }
            return StreamRead::Data;
        }
        if (got == 0) {
            return StreamRead::Closed;
        }
        if (::WSAGetLastError() != WSAEWOULDBLOCK) {
            return StreamRead::Error;
        }
    }
    return StreamRead::Closed;
}

bool SocketStream::write(std::string_view bytes) {
    while (!bytes.empty() && socket_) {
        const int sent = ::send(socket_.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
        if (sent == SOCKET_ERROR) {
            if (::WSAGetLastError() != WSAEWOULDBLOCK || !keepGoing_.load()) {
                return false;
            }
            fd_set writable;
            FD_ZERO(&writable);
            FD_SET(socket_.get(), &writable);
            timeval slice{0, static_cast<long>(std::chrono::microseconds(kWaitSlice).count())};
            ::select(0, nullptr, &writable, nullptr, &slice);
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return bytes.empty();
}

void SocketStream::close() {
    if (socket_) {
        ::shutdown(socket_.get(), SD_BOTH);
        socket_.reset();
    }
}

}  // namespace irc
