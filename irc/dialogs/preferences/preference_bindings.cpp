#include "irc/dialogs/preferences/preference_bindings.h"

#include "irc/dialogs/preferences/preference_ids.h"

#include <cstdlib>

namespace irc::dialogs {
namespace {

using enum PreferencePage;

struct SettingBinding {
    PreferencePage page;
    int control;
    FieldKind kind;
    Var var;
    /// What an empty field stores; null stores it empty.
    const char* whenEmpty = nullptr;
};

constexpr SettingBinding kSettings[] = {
    {Dcc, IRC_IDC_DCC_PORT_FIRST, FieldKind::Text, Var::DccPortFirst, "1024"},
    {Dcc, IRC_IDC_DCC_PORT_LAST, FieldKind::Text, Var::DccPortLast, "5000"},
    {Dcc, IRC_IDC_DCC_FAST_SEND, FieldKind::Box, Var::FastDccSend},
    {Dcc, IRC_IDC_DCC_STRIP_SPACES, FieldKind::Box, Var::StripSpaces},
    {Dcc, IRC_IDC_DCC_BLOCKSIZE, FieldKind::Text, Var::DccBlocksize},
    {Dcc, IRC_IDC_DCC_CONF_TIMEOUT, FieldKind::Text, Var::ConfTimeout},
    {Dcc, IRC_IDC_DCC_FWD_CHAT, FieldKind::Box, Var::DccFrwdChat},
    {Dcc, IRC_IDC_DCC_FWD_CHAT_NICK, FieldKind::Text, Var::DccFrwdChatN},
    {Dcc, IRC_IDC_DCC_FWD_ECHAT, FieldKind::Box, Var::DccFrwdEchat},
    {Dcc, IRC_IDC_DCC_FWD_ECHAT_NICK, FieldKind::Text, Var::DccFrwdEchatN},
    {Dcc, IRC_IDC_DCC_FWD_SEND, FieldKind::Box, Var::DccFrwdSend},
    {Dcc, IRC_IDC_DCC_FWD_SEND_NICK, FieldKind::Text, Var::DccFrwdSendN},
    {Miscellaneous, IRC_IDC_MSC_REJOIN, FieldKind::Box, Var::AutoRejoin},
    {Miscellaneous, IRC_IDC_MSC_CLOAKING, FieldKind::Box, Var::CloakingFlag},
    {Miscellaneous, IRC_IDC_MSC_PINGPONG, FieldKind::Box, Var::ShowPingpong},
    {Miscellaneous, IRC_IDC_MSC_SHOW_OV, FieldKind::Box, Var::ShowOv},
    {Miscellaneous, IRC_IDC_MSC_OPEN_CONSOLE, FieldKind::Box, Var::OpenConsole},
    {Miscellaneous, IRC_IDC_MSC_NOTIFY_MASKS, FieldKind::Box, Var::NotifyMasks},
    {Miscellaneous, IRC_IDC_MSC_BAN_TYPE, FieldKind::Text, Var::BanType},
    {Miscellaneous, IRC_IDC_MSC_CMD_CHARACTER, FieldKind::Text, Var::CmdCharacter},
    {Miscellaneous, IRC_IDC_MSC_KICK_MESSAGE, FieldKind::Text, Var::KickMessage},
    {Miscellaneous, IRC_IDC_MSC_SIGNOFF, FieldKind::Text, Var::Signoff},
    {Miscellaneous, IRC_IDC_MSC_FLOOD_COUNT, FieldKind::Text, Var::FloodCount},
    {Miscellaneous, IRC_IDC_MSC_FLOOD_SEC, FieldKind::Text, Var::FloodSec},
    {Miscellaneous, IRC_IDC_MSC_FLOOD_WAIT, FieldKind::Text, Var::FloodWait},
    {Miscellaneous, IRC_IDC_MSC_FLOOD_EXCLUDE, FieldKind::Text, Var::FloodExclude},
};

/// A radio button that stores its value into a variable when it is the checked one of its group.
struct RadioBinding {
    int control;
    Var var;
    const char* value;
};

constexpr RadioBinding kRadios[] = {
    {IRC_IDC_DCC_CHAT_ASK, Var::Creq, "1"},    {IRC_IDC_DCC_CHAT_AUTO, Var::Creq, "2"},
    {IRC_IDC_DCC_CHAT_IGNORE, Var::Creq, "3"}, {IRC_IDC_DCC_ECHAT_ASK, Var::Ereq, "1"},
    {IRC_IDC_DCC_ECHAT_AUTO, Var::Ereq, "2"},  {IRC_IDC_DCC_ECHAT_IGNORE, Var::Ereq, "3"},
};

std::string flag(int value) {
    return value != 0 ? "1" : "0";
}
int number(const std::string& text) {
    return std::atoi(text.c_str());
}

struct ProfileBinding {
    PreferencePage page;
    int control;
    FieldKind kind;
    std::string (*show)(const Profile&);
    /// Null for a field that is only shown.
    void (*store)(Profile&, const std::string&);
};

const ProfileBinding kProfile[] = {
    {General, IRC_IDC_GEN_SERVER, FieldKind::ShownOnly, [](const Profile& p) { return p.name; }, nullptr},
    {General, IRC_IDC_GEN_GROUP, FieldKind::ShownOnly,
     [](const Profile& p) { return p.group.value_or("No Group"); }, nullptr},
    {General, IRC_IDC_GEN_AUTOCONNECT, FieldKind::Box, [](const Profile& p) { return flag(p.autoConnect); },
     [](Profile& p, const std::string& t) { p.autoConnect = number(t); }},
    {Connection, IRC_IDC_CON_RECONNECT, FieldKind::Box, [](const Profile& p) { return flag(p.reconnect); },
     [](Profile& p, const std::string& t) { p.reconnect = number(t); }},
    {Connection, IRC_IDC_CON_TRY_NEXT, FieldKind::Box, [](const Profile& p) { return flag(p.tryNext); },
     [](Profile& p, const std::string& t) { p.tryNext = number(t); }},
    {Connection, IRC_IDC_CON_STAY_IN_GROUP, FieldKind::Box,
     [](const Profile& p) { return flag(p.stayInGroup); },
     [](Profile& p, const std::string& t) { p.stayInGroup = number(t); }},
    {Connection, IRC_IDC_CON_MOTD, FieldKind::Box, [](const Profile& p) { return flag(p.showMotd); },
     [](Profile& p, const std::string& t) { p.showMotd = number(t); }},
    {Connection, IRC_IDC_CON_WAIT, FieldKind::Text,
     [](const Profile& p) { return std::to_string(p.reconnectSeconds); },
     [](Profile& p, const std::string& t) { p.reconnectSeconds = number(t); }},
    {Connection, IRC_IDC_CON_ATTEMPTS, FieldKind::Text,
     [](const Profile& p) { return std::to_string(p.reconnectAttempts); },
     [](Profile& p, const std::string& t) { p.reconnectAttempts = number(t); }},
    {Connection, IRC_IDC_CON_USER_MODE, FieldKind::Text,
     [](const Profile& p) { return p.initialUserMode.value_or(""); },
     [](Profile& p, const std::string& t) { p.initialUserMode = t; }},
    {Connection, IRC_IDC_CON_ADDRESS, FieldKind::ShownOnly,
     [](const Profile& p) { return p.ipAddress.value_or(""); }, nullptr},
    {Connection, IRC_IDC_CON_METHOD_CONNECT, FieldKind::Box,
     [](const Profile& p) { return flag(p.ipDetection != static_cast<int>(IpDetection::UserhostQuery)); },
     nullptr},
    {Connection, IRC_IDC_CON_METHOD_SERVER, FieldKind::Box,
     [](const Profile& p) { return flag(p.ipDetection == static_cast<int>(IpDetection::UserhostQuery)); },
     nullptr},
};

std::string settingText(const Settings& settings, Var var) {
    if (settings.type(var) == VarType::String) {
        return settings.stringOr(var, "");
    }
    return settings.type(var) == VarType::Boolean ? flag(settings.getInt(var))
                                                  : std::to_string(settings.getInt(var));
}

const std::string* fieldOf(const PageFields& fields, int control) {
    const auto found = fields.find(control);
    return found == fields.end() ? nullptr : &found->second;
}

}  // namespace

std::map<int, FieldKind> boundControls(PreferencePage page) {
    std::map<int, FieldKind> controls;
    for (const SettingBinding& binding : kSettings) {
        if (binding.page == page) {
            controls[binding.control] = binding.kind;
        }
    }
    for (const ProfileBinding& binding : kProfile) {
        if (binding.page == page) {
            controls[binding.control] = binding.kind;
        }
    }
    if (page == Dcc) {
        for (const RadioBinding& radio : kRadios) {
            controls[radio.control] = FieldKind::Box;
        }
    }
    return controls;
}

PreferenceForm preferenceFields(EngineState& state, const std::string& account) {
    PreferenceForm form;
    for (std::size_t i = 0; i < kPreferencePageCount; ++i) {
        form.pages[i] = PageFields{};
    }
    if (account.empty()) {
        return form;
    }
    if (const auto profile = state.profiles.find(account)) {
        for (const ProfileBinding& binding : kProfile) {
            (*form.page(binding.page))[binding.control] = binding.show(*profile);
        }
    } else {
        (*form.page(General))[IRC_IDC_GEN_SERVER] = account;
    }
    for (const SettingBinding& binding : kSettings) {
        (*form.page(binding.page))[binding.control] = settingText(state.settings, binding.var);
    }
    for (const RadioBinding& radio : kRadios) {
        (*form.page(Dcc))[radio.control] = flag(settingText(state.settings, radio.var) == radio.value);
    }
    return form;
}

void storePreferences(EngineState& state, const std::string& account, const PreferenceForm& form) {
    if (const auto profile = state.profiles.find(account)) {
        for (const ProfileBinding& binding : kProfile) {
            const PageFields* fields = form.page(binding.page);
            const std::string* text = fields ? fieldOf(*fields, binding.control) : nullptr;
            if (text != nullptr && binding.store != nullptr) {
                binding.store(*profile, *text);
            }
        }
        if (const PageFields* connection = form.page(Connection)) {
            const std::string* byConnect = fieldOf(*connection, IRC_IDC_CON_METHOD_CONNECT);
            const std::string* byServer = fieldOf(*connection, IRC_IDC_CON_METHOD_SERVER);
            const bool serverOnly = byServer && *byServer == "1" && !(byConnect && *byConnect == "1");
            profile->ipDetection =
                static_cast<int>(serverOnly ? IpDetection::UserhostQuery : IpDetection::LocalAddress);
        }
    }
    for (const SettingBinding& binding : kSettings) {
        const PageFields* fields = form.page(binding.page);
        const std::string* text = fields ? fieldOf(*fields, binding.control) : nullptr;
        if (text == nullptr) {
            continue;
        }
        const std::string stored = text->empty() && binding.whenEmpty ? binding.whenEmpty : *text;
        state.settings.set(binding.var, stored.c_str());
    }
    if (const PageFields* dcc = form.page(Dcc)) {
        for (const RadioBinding& radio : kRadios) {
            const std::string* text = fieldOf(*dcc, radio.control);
            if (text != nullptr && *text == "1") {
                state.settings.set(radio.var, radio.value);
            }
        }
    }
}

std::string preferencesCaption(const std::string& account) {
    return "IRC - " + account + " Preferences";
}

}  // namespace irc::dialogs
