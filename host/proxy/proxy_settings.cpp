#include "host/proxy/proxy_settings.h"

#include "base/ascii.h"

#include <charconv>

namespace host::proxy {

namespace {

constexpr char kKindKey[] = "Type";
constexpr char kHostKey[] = "Host";
constexpr char kPortKey[] = "Port";
constexpr char kAuthenticateKey[] = "Authenticate";
constexpr char kUserKey[] = "User";
constexpr char kPasswordKey[] = "Password";

int number(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

std::string toHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = kDigits[byte >> 4];
        out[2 * i + 1] = kDigits[byte & 15];
    }
    return out;
}

std::optional<std::string> fromHex(const std::string& text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out(text.size() / 2, '\0');
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = base::hexDigitValue(text[i]);
        const int low = base::hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out[i / 2] = static_cast<char>(high * 16 + low);
    }
    return out;
}

std::map<std::string, std::string> proxyKeys(const ProxyConfig& config, const PasswordSeal& seal) {
    std::map<std::string, std::string> keys;
    keys[kKindKey] = std::to_string(static_cast<int>(config.kind));
    keys[kHostKey] = config.host;
    keys[kPortKey] = std::to_string(config.port);
    keys[kAuthenticateKey] = std::to_string(config.authenticate ? 1 : 0);
    keys[kUserKey] = config.user;
    keys[kPasswordKey] = config.password.empty() || !seal.seal ? "" : toHex(seal.seal(config.password));
    return keys;
}

ProxyConfig proxyFromKeys(const std::function<std::string(const std::string&)>& value,
                          const PasswordSeal& seal) {
    ProxyConfig config;
    const int kind = number(value(kKindKey), 0);
    config.kind = kind >= 0 && kind <= 3 ? static_cast<ProxyKind>(kind) : ProxyKind::none;
    config.host = value(kHostKey);
    const int port = number(value(kPortKey), 0);
    config.port = port > 0 && port < 65536 ? port : 0;
    if (config.port == 0) {
        config.kind = ProxyKind::none;
        config.port = 1080;
    }
    config.authenticate = value(kAuthenticateKey) == "1";
    config.user = value(kUserKey);
    if (const auto sealed = fromHex(value(kPasswordKey)); sealed && !sealed->empty() && seal.open) {
        config.password = seal.open(*sealed).value_or("");
    }
    return config;
}

}  // namespace host::proxy
