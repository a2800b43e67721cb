#include "irc/engine/config/irc_ini.h"

#include "irc/engine/config/lists_ini.h"

namespace irc {

namespace {

enum class Written { Text, Number, Flag };

struct Row {
    const char* key;
    Var var;
    const char* readDefault;
    Written written;
};

/// In the order the file is written.
constexpr Row kRows[] = {
    {"nickname", Var::Nickname, "vellouser", Written::Text},
    {"alt_nick", Var::NicknameAlt, "velloback", Written::Text},
    {"username", Var::Username, "velloran", Written::Text},
    {"gecos", Var::Gecos, "Velloran", Written::Text},
    {"identd_server", Var::IdentServer, "0", Written::Number},
    {"identid", Var::IdentUserid, "vellouser", Written::Text},
    {"identsys", Var::IdentSystem, "UNIX", Written::Text},
    {"identport", Var::IdentPort, "113", Written::Text},
    {"auto_rejoin", Var::AutoRejoin, "0", Written::Flag},
    {"def_bantype", Var::BanType, "3", Written::Number},
    {"cloaking_flag", Var::CloakingFlag, "0", Written::Flag},
    {"cmd_char", Var::CmdCharacter, "/", Written::Text},
    {"conf_timeout", Var::ConfTimeout, "60", Written::Number},
    {"chat_req", Var::Creq, "1", Written::Number},
    {"dcc_blocksize", Var::DccBlocksize, "1024", Written::Number},
    {"dcc_frwd_chat", Var::DccFrwdChat, "0", Written::Flag},
    {"dcc_frwd_chat_name", Var::DccFrwdChatN, "velloran", Written::Text},
    {"dcc_frwd_echat", Var::DccFrwdEchat, "0", Written::Flag},
    {"dcc_frwd_echat_name", Var::DccFrwdEchatN, "velloran", Written::Text},
    {"dcc_frwd_send", Var::DccFrwdSend, "0", Written::Flag},
    {"dcc_frwd_send_name", Var::DccFrwdSendN, "velloran", Written::Text},
    {"echat_req", Var::Ereq, "1", Written::Number},
    {"fast_dcc", Var::FastDccSend, "1", Written::Flag},
    {"first dcc port", Var::DccPortFirst, "1024", Written::Number},
    {"last dcc port", Var::DccPortLast, "5000", Written::Number},
    {"flood_count", Var::FloodCount, "10", Written::Number},
    {"flood_sec", Var::FloodSec, "2", Written::Number},
    {"flood_wait", Var::FloodWait, "15", Written::Number},
    {"flood exclude", Var::FloodExclude, "ChanServ, NickServ", Written::Text},
    {"kick_msg", Var::KickMessage, "jerk", Written::Text},
    {"show_pingpong", Var::ShowPingpong, "0", Written::Flag},
    {"signoff_msg", Var::Signoff, "Velloran", Written::Text},
    {"strip_spaces", Var::StripSpaces, "1", Written::Flag},
    {"last_server", Var::LastServer, "0", Written::Text},
    {"open empty console", Var::OpenConsole, "0", Written::Number},
    {"show op/voice", Var::ShowOv, "0", Written::Number},
    {"use notify masks", Var::NotifyMasks, "1", Written::Number},
};

std::string writtenValue(const Settings& settings, const Row& row) {
    switch (row.written) {
        case Written::Number:
            return std::to_string(settings.getInt(row.var));
        case Written::Flag:
            return settings.getInt(row.var) == 1 ? "1" : "0";
        case Written::Text:
            break;
    }
    if (row.var == Var::LastServer) {
        return settings.stringOr(row.var, kNoLastServer);
    }
    return settings.stringOr(row.var, "");
}

}  // namespace

std::string writeIrcIni(const Settings& settings) {
    std::string text = "[" + std::string(kIrcIniSection) + "]" + std::string(kIniLineEnd);
    for (const Row& row : kRows) {
        text += std::string(row.key) + "=" + writtenValue(settings, row) + std::string(kIniLineEnd);
    }
    return text;
}

std::vector<std::string> readIrcIni(const IniText& ini, Settings& settings) {
    std::vector<std::string> refused;
    for (const Row& row : kRows) {
        const std::string value = ini.value(kIrcIniSection, row.key).value_or(row.readDefault);
        if (row.var == Var::LastServer && value == kNoLastServer) {
            settings.setString(Var::LastServer, std::nullopt);
            continue;
        }
        if (auto error = settings.set(row.var, value.c_str())) {
            refused.push_back(std::move(*error));
        }
    }
    return refused;
}

}  // namespace irc
