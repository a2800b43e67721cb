#include "host/proxy/proxy_component.h"

#include "host/proxy/proxy_steps.h"
#include "host/shell/resource_ids.h"
#include "win32/ini_file.h"

#include <winsock2.h>

#include <wincrypt.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace host::proxy {

namespace {

std::mutex configMutex;
ProxyConfig current;

/// How long a step may take in all (a caller that blocks, such as a DCC connect, asks before the
/// proxy has answered), and how long it waits for each further part of a reply begun. A proxy that
/// goes silent or trickles fails the step instead of holding its thread.
constexpr DWORD kStepWait = 30000;
constexpr DWORD kReplyPartWait = 5000;

/// A socket already connected to the proxy; blocking. With `availableOnly`, once something was read
/// in this call, a read that would wait answers "would block" instead.
class SocketStream : public ByteStream {
public:
    explicit SocketStream(sdk::SocketHandle socket, bool availableOnly = false)
        : socket_(static_cast<SOCKET>(socket)), availableOnly_(availableOnly), started_(GetTickCount()) {}

    bool sendAll(std::span<const std::uint8_t> bytes) override {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const int n = ::send(socket_, reinterpret_cast<const char*>(bytes.data() + sent),
                                 static_cast<int>(bytes.size() - sent), 0);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    Read receive(std::span<std::uint8_t> buffer) override {
        if (availableOnly_ && readSomething_) {
            u_long waiting = 0;
            if (::ioctlsocket(socket_, FIONREAD, &waiting) != 0) {
                return {Status::failed};
            }
            if (waiting == 0) {
                return {Status::wouldBlock};
            }
        }
        const DWORD spent = GetTickCount() - started_;
        const DWORD left = spent >= kStepWait ? 0 : kStepWait - spent;
        if (!readable(readSomething_ ? std::min(left, kReplyPartWait) : left)) {
            return {Status::failed};
        }
        const int n =
            ::recv(socket_, reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()), 0);
        if (n == 0) {
            return {Status::closed};
        }
        if (n < 0) {
            return {::WSAGetLastError() == WSAEWOULDBLOCK ? Status::wouldBlock : Status::failed};
        }
        readSomething_ = true;
        return {Status::data, static_cast<std::size_t>(n)};
    }

private:
    /// True once the socket has something to read (or has ended) within `wait` milliseconds.
    bool readable(DWORD wait) const {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(socket_, &ready);
        timeval limit{static_cast<long>(wait / 1000), static_cast<long>((wait % 1000) * 1000)};
        return ::select(0, &ready, nullptr, nullptr, &limit) > 0;
    }

    SOCKET socket_;
    bool availableOnly_;
    DWORD started_;
    bool readSomething_ = false;
};

ProxySteps& steps() {
    static ProxySteps instance([] { return ProxyComponent::instance().config(); });
    return instance;
}

Destination destinationOf(const sdk::SocketAddressV4& address) {
    return {ntohl(address.address), ntohs(address.port)};
}

std::int32_t answer(bool ok) {
    return ok ? 1 : 0;
}

// The eleven slots; each runs on the engine's thread and keeps no state but the steps'.
std::int32_t SDK_CALL getSettings(std::intptr_t, sdk::ProxySettings* settings) {
    if (settings == nullptr) {
        return 0;
    }
    const ProxyConfig config = ProxyComponent::instance().config();
    *settings = {};
    lstrcpynA(settings->host, config.host.c_str(), sizeof settings->host);
    lstrcpynA(settings->port, std::to_string(config.port).c_str(), sizeof settings->port);
    settings->type = static_cast<sdk::ProxyType>(config.kind);
    settings->enabled = config.inUse() ? 1 : 0;
    settings->authenticate = config.authenticate ? 1 : 0;
    return 1;
}
std::int32_t SDK_CALL socks4Request(sdk::SocketHandle socket, sdk::SocketAddressV4 destination, char*,
                                    std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().socks4Request(stream, destinationOf(destination)));
}
std::int32_t SDK_CALL socks4Reply(sdk::SocketHandle socket, char*, std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().socks4Reply(stream));
}
std::int32_t SDK_CALL socks5Greeting(const char*, sdk::SocketHandle socket, char*, std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().socks5Greeting(stream));
}
std::int32_t SDK_CALL socks5GreetingReply(sdk::SocketHandle socket, char*, std::int32_t) {
    SocketStream stream(socket);
    return static_cast<std::int32_t>(steps().socks5GreetingReply(stream));
}
std::int32_t SDK_CALL socks5ConnectRequest(sdk::SocketHandle socket, std::intptr_t,
                                           sdk::SocketAddressV4 destination, char*, std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().socks5ConnectRequest(socket, stream, destinationOf(destination)));
}
sdk::Socks5ConnectResult SDK_CALL socks5ConnectReply(sdk::SocketHandle socket, char*, std::int32_t) {
    SocketStream stream(socket, true);
    return static_cast<sdk::Socks5ConnectResult>(steps().socks5ConnectReply(socket, stream));
}
std::int32_t SDK_CALL socks5AuthRequest(const char*, sdk::SocketHandle socket, sdk::SocketAddressV4, char*,
                                        std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().socks5AuthRequest(stream));
}
std::int32_t SDK_CALL socks5AuthReply(sdk::SocketHandle socket, char*, std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().socks5AuthReply(stream));
}
std::int32_t SDK_CALL httpConnectRequest(const char*, sdk::SocketHandle socket, std::intptr_t,
                                         sdk::SocketAddressV4 destination, char*, std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().httpConnectRequest(stream, destinationOf(destination)));
}
std::int32_t SDK_CALL httpConnectReply(sdk::SocketHandle socket, char*, std::int32_t) {
    SocketStream stream(socket);
    return answer(steps().httpConnectReply(stream));
}

std::string sealPassword(const std::string& clear) {
    DATA_BLOB in{static_cast<DWORD>(clear.size()), reinterpret_cast<BYTE*>(const_cast<char*>(clear.data()))};
    DATA_BLOB out{};
    if (!::CryptProtectData(&in, L"Velloran proxy", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out)) {
        return {};
    }
    std::string sealed(reinterpret_cast<const char*>(out.pbData), out.cbData);
    ::LocalFree(out.pbData);
    return sealed;
}

std::optional<std::string> openPassword(const std::string& sealed) {
    DATA_BLOB in{static_cast<DWORD>(sealed.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(sealed.data()))};
    DATA_BLOB out{};
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return std::nullopt;
    }
    std::string clear(reinterpret_cast<const char*>(out.pbData), out.cbData);
    ::SecureZeroMemory(out.pbData, out.cbData);
    ::LocalFree(out.pbData);
    return clear;
}

const PasswordSeal kSeal{sealPassword, openPassword};

std::string dialogText(HWND dialog, int id) {
    char text[1024]{};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void enableCredentials(HWND dialog) {
    const bool kind = ::SendDlgItemMessageA(dialog, kProxyTypeBox, CB_GETCURSEL, 0, 0) > 0;
    const bool credentials = kind && ::IsDlgButtonChecked(dialog, kProxyAuthenticateBox) == BST_CHECKED;
    for (const int id : {kProxyHostBox, kProxyPortBox, kProxyAuthenticateBox}) {
        ::EnableWindow(::GetDlgItem(dialog, id), kind);
    }
    for (const int id : {kProxyUserBox, kProxyPasswordBox}) {
        ::EnableWindow(::GetDlgItem(dialog, id), credentials);
    }
}

INT_PTR CALLBACK settingsPage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const ProxyConfig config = ProxyComponent::instance().config();
            for (const char* kind : {"No proxy (connect directly)", "SOCKS4", "SOCKS5", "HTTP (CONNECT)"}) {
                ::SendDlgItemMessageA(dialog, kProxyTypeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
            }
            ::SendDlgItemMessageA(dialog, kProxyTypeBox, CB_SETCURSEL, static_cast<WPARAM>(config.kind), 0);
            ::SetDlgItemTextA(dialog, kProxyHostBox, config.host.c_str());
            ::SetDlgItemInt(dialog, kProxyPortBox, static_cast<UINT>(config.port), FALSE);
            ::CheckDlgButton(dialog, kProxyAuthenticateBox,
                             config.authenticate ? BST_CHECKED : BST_UNCHECKED);
            ::SetDlgItemTextA(dialog, kProxyUserBox, config.user.c_str());
            ::SetDlgItemTextA(dialog, kProxyPasswordBox, config.password.c_str());
            enableCredentials(dialog);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kProxyTypeBox:
                case kProxyAuthenticateBox:
                    enableCredentials(dialog);
                    return TRUE;
                case IDOK: {
                    ProxyConfig config;
                    config.kind = static_cast<ProxyKind>(std::max<LRESULT>(
                        0, ::SendDlgItemMessageA(dialog, kProxyTypeBox, CB_GETCURSEL, 0, 0)));
                    config.host = dialogText(dialog, kProxyHostBox);
                    BOOL ok = FALSE;
                    config.port = static_cast<int>(::GetDlgItemInt(dialog, kProxyPortBox, &ok, FALSE));
                    if (config.kind != ProxyKind::none &&
                        (config.host.empty() || !ok || config.port <= 0 || config.port > 65535)) {
                        ::MessageBoxA(dialog, "Enter the proxy's host name and a port from 1 to 65535.",
                                      "Proxy Settings", MB_OK | MB_ICONWARNING);
                        return TRUE;
                    }
                    config.authenticate = ::IsDlgButtonChecked(dialog, kProxyAuthenticateBox) == BST_CHECKED;
                    config.user = dialogText(dialog, kProxyUserBox);
                    config.password = dialogText(dialog, kProxyPasswordBox);
                    ProxyComponent::instance().setConfig(config);
                    ProxyComponent::instance().save();
                    ::EndDialog(dialog, IDOK);
                    return TRUE;
                }
                case IDCANCEL:
                    ::EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

ProxyComponent& ProxyComponent::instance() {
    static ProxyComponent component;
    return component;
}

ProxyComponent::ProxyComponent() {
    table_ = {getSettings,         socks4Request,        socks4Reply,        socks5Greeting,
              socks5GreetingReply, socks5ConnectRequest, socks5ConnectReply, socks5AuthRequest,
              socks5AuthReply,     httpConnectRequest,   httpConnectReply};
}

void ProxyComponent::load(const std::string& settingsFile) {
    file_ = settingsFile;
    const auto value = [&](const std::string& key) {
        char text[4096]{};
        ::GetPrivateProfileStringA(kProxySection, key.c_str(), "", text, sizeof text, file_.c_str());
        return std::string(text);
    };
    setConfig(proxyFromKeys(value, kSeal));
}

bool ProxyComponent::save() {
    bool ok = true;
    const win32::IniFile file(file_);
    for (const auto& [key, value] : proxyKeys(config(), kSeal)) {
        ok = file.write(kProxySection, key, value) && ok;
    }
    return ok;
}

ProxyConfig ProxyComponent::config() const {
    const std::lock_guard lock(configMutex);
    return current;
}

void ProxyComponent::setConfig(const ProxyConfig& config) {
    const std::lock_guard lock(configMutex);
    current = config;
}

bool ProxyComponent::editSettings(HINSTANCE module, HWND owner) {
    return ::DialogBoxParamA(module, MAKEINTRESOURCEA(kProxyDialog), owner, settingsPage, 0) == IDOK;
}

}  // namespace host::proxy
