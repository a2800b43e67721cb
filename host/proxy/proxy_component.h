#pragma once
/// The "proxy" table handed to the engine: the user's proxy settings and the handshake steps over
/// Windows sockets, with the settings kept in the host's settings file and the password sealed with
/// CryptProtectData; and the small page where the user edits them.

#include "host/proxy/proxy_settings.h"
#include "sdk/proxy_table.h"

#include <windows.h>

#include <string>

namespace host::proxy {

class ProxyComponent {
public:
    static ProxyComponent& instance();
    const sdk::ProxyTable* table() const { return &table_; }

    /// Loads the settings from the file (the profile's velloran.ini).
    void load(const std::string& settingsFile);
    bool save();
    ProxyConfig config() const;
    void setConfig(const ProxyConfig& config);

    /// The settings page, modal to the owner; true when the user saved.
    bool editSettings(HINSTANCE module, HWND owner);

private:
    ProxyComponent();
    sdk::ProxyTable table_{};
    std::string file_;
};

}  // namespace host::proxy
