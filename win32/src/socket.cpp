/*
 * Ties Winsock's startup and cleanup to an object's lifetime.
 */
#include "win32/socket.h"

namespace win32 {

WinsockSession::WinsockSession() {
    WSADATA data{};
    started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

WinsockSession::~WinsockSession() {
    // Only a successful WSAStartup may be balanced by WSACleanup.
    if (started_) {
        ::WSACleanup();
    }
}

}  // namespace win32
