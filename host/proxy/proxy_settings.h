#pragma once
/// The proxy the user chose, as the settings page edits it and the host's settings file keeps it.
/// The password is stored only in the sealed form the caller gives (on Windows, CryptProtectData),
/// never in the clear.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace host::proxy {

enum class ProxyKind { none = 0, socks4 = 1, socks5 = 2, http = 3 };

struct ProxyConfig {
    ProxyKind kind = ProxyKind::none;
    std::string host;
    int port = 1080;
    bool authenticate = false;
    std::string user;
    std::string password;

    bool inUse() const { return kind != ProxyKind::none && !host.empty() && port > 0 && port < 65536; }
};

/// Seals and opens a password; an empty optional when the sealed text cannot be opened.
struct PasswordSeal {
    std::function<std::string(const std::string&)> seal;
    std::function<std::optional<std::string>(const std::string&)> open;
};

/// The keys of the settings file's proxy section, and back. Unknown kinds and ports read as none.
std::map<std::string, std::string> proxyKeys(const ProxyConfig& config, const PasswordSeal& seal);
ProxyConfig proxyFromKeys(const std::function<std::string(const std::string&)>& value,
                          const PasswordSeal& seal);

/// The settings file's section.
inline constexpr char kProxySection[] = "Proxy";

/// Hex text of bytes and back (the sealed password is binary); empty on a malformed text.
std::string toHex(const std::string& bytes);
std::optional<std::string> fromHex(const std::string& text);

}  // namespace host::proxy
