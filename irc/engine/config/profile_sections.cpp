#include "irc/engine/config/profile_sections.h"

#include "irc/engine/config/lists_ini.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace irc {

namespace {

using TextField = std::optional<std::string> Profile::*;
using NumberField = int Profile::*;

struct TextKey {
    const char* key;
    TextField field;
};

enum class WhenWritten { Always, NotZero };

struct NumberKey {
    const char* key;
    NumberField field;
    int readDefault;
    WhenWritten when;
};

constexpr TextKey kTextKeys[] = {
    {"group", &Profile::group},
    {"initial_umode", &Profile::initialUserMode},
    {"ip_address", &Profile::ipAddress},
};

/// After name, the text keys and last_connect, in the order written.
constexpr NumberKey kNumberKeys[] = {
    {"auto_connect", &Profile::autoConnect, 0, WhenWritten::NotZero},
    {"reconnect", &Profile::reconnect, 1, WhenWritten::Always},
    {"try_next", &Profile::tryNext, 0, WhenWritten::NotZero},
    {"stay_in_group", &Profile::stayInGroup, 1, WhenWritten::Always},
    {"reconnect_seconds", &Profile::reconnectSeconds, 5, WhenWritten::Always},
    {"reconnect_attempts", &Profile::reconnectAttempts, 10, WhenWritten::Always},
    {"motd", &Profile::showMotd, 1, WhenWritten::Always},
    {"method", &Profile::ipDetection, 1, WhenWritten::Always},
};

constexpr const char* kLastConnectKey = "last_connect";

std::string sectionName(std::size_t number) {
    return "profile " + std::to_string(number);
}

void line(std::string& text, std::string_view key, std::string_view value) {
    text += std::string(key) + "=" + std::string(value) + std::string(kIniLineEnd);
}

}  // namespace

std::string writeProfileSections(const ProfileList& profiles) {
    std::string text;
    std::size_t number = 0;
    for (const auto& profile : profiles.entries()) {
        text += "[" + sectionName(number++) + "]" + std::string(kIniLineEnd);
        line(text, "name", profile->name);
        for (const TextKey& key : kTextKeys) {
            if (const auto& value = (*profile).*key.field) {
                line(text, key.key, *value);
            }
        }
        if (profile->lastConnect != 0) {
            line(text, kLastConnectKey, std::to_string(static_cast<std::uint32_t>(profile->lastConnect)));
        }
        for (const NumberKey& key : kNumberKeys) {
            const int value = (*profile).*key.field;
            if (key.when == WhenWritten::Always || value != 0) {
                line(text, key.key, std::to_string(value));
            }
        }
    }
    return text;
}

void readProfileSections(const IniText& ini, ProfileList& profiles) {
    std::vector<std::string> sections;
    while (ini.value(sectionName(sections.size()), "name")) {
        sections.push_back(sectionName(sections.size()));
    }
    // A new profile goes to the head, so the last section goes first.
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
        const std::shared_ptr<Profile> profile = profiles.findOrAdd(*ini.value(*section, "name"));
        for (const TextKey& key : kTextKeys) {
            if (auto value = ini.value(*section, key.key)) {
                (*profile).*key.field = std::move(*value);
            }
        }
        const auto lastConnect = ini.value(*section, kLastConnectKey);
        profile->lastConnect = lastConnect ? std::strtoll(lastConnect->c_str(), nullptr, 10) : 0;
        for (const NumberKey& key : kNumberKeys) {
            const auto value = ini.value(*section, key.key);
            (*profile).*key.field = value ? std::atoi(value->c_str()) : key.readDefault;
        }
    }
}

}  // namespace irc
