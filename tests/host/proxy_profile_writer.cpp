// Writes a proxy into a profile's settings file as the host's settings page does, the password
// sealed for this Windows user: proxy_profile_writer FILE KIND HOST PORT [USER PASSWORD], KIND
// being socks4, socks5 or http. Exits 0 when the file was written.

#include "host/proxy/proxy_component.h"

#include <map>
#include <string>

int main(int argc, char** argv) {
    using host::proxy::ProxyKind;
    const std::map<std::string, ProxyKind> kinds{
        {"socks4", ProxyKind::socks4}, {"socks5", ProxyKind::socks5}, {"http", ProxyKind::http}};
    if (argc != 5 && argc != 7) {
        return 2;
    }
    const auto kind = kinds.find(argv[2]);
    if (kind == kinds.end()) {
        return 2;
    }
    host::proxy::ProxyComponent& proxy = host::proxy::ProxyComponent::instance();
    proxy.load(argv[1]);
    host::proxy::ProxyConfig config{kind->second, argv[3], std::stoi(argv[4]), argc == 7, "", ""};
    if (argc == 7) {
        config.user = argv[5];
        config.password = argv[6];
    }
    proxy.setConfig(config);
    return proxy.save() ? 0 : 1;
}
