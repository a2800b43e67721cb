#pragma once
/// The engine's settings: one fixed table of named variables (integer, string or boolean), read by
/// index. irc.ini, the dialogs and a few commands write them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace irc {

enum class Var {
    AutoRejoin,
    BanType,
    CaptureFlag,
    CloakingFlag,
    CmdCharacter,
    ConfPinterval,
    ConfTimeout,
    Creq,
    DccBlocksize,
    DccFrwdChat,
    DccFrwdChatN,
    DccFrwdEchat,
    DccFrwdEchatN,
    DccFrwdInv,
    DccFwrdInvN,
    DccFrwdSend,
    DccFrwdSendN,
    DccPortFirst,
    DccPortLast,
    EncryptionFlag,
    Ereq,
    FastDccSend,
    FingerMsg,
    FloodCount,
    FloodExclude,
    FloodSec,
    FloodWait,
    Gecos,
    IdentPort,
    IdentServer,
    IdentSystem,
    IdentUserid,
    KickMessage,
    LastServer,
    Nickname,
    NicknameAlt,
    NotifyMasks,
    OpenConsole,
    SearchFlag,
    SearchString,
    ServerPass,
    ShowOv,
    ShowPingpong,
    Signoff,
    SocketTimeout,
    StripSpaces,
    Username,
    Count,
};

enum class VarType { Integer, String, Boolean };

inline constexpr std::size_t kVarCount = static_cast<std::size_t>(Var::Count);

/// The sign-off message sent with QUIT unless the user set another.
inline constexpr const char* kDefaultSignoff = "Velloran (velloran.example.org)";

class Settings {
public:
    Settings();

    /// The string defaults; integers and booleans go back to the table's values.
    void setDefaults();

    const char* name(Var var) const;
    VarType type(Var var) const;
    std::optional<Var> find(std::string_view name) const;

    int getInt(Var var) const { return values_[index(var)].integer; }
    bool getBool(Var var) const { return getInt(var) != 0; }
    /// Null when the string is unset.
    const std::string* getString(Var var) const {
        const auto& text = values_[index(var)].text;
        return text ? &*text : nullptr;
    }
    std::string stringOr(Var var, std::string_view fallback) const {
        const std::string* text = getString(var);
        return text ? *text : std::string(fallback);
    }

    /// Sets a variable from text by its type; the error line when the value is refused.
    std::optional<std::string> set(Var var, const char* text);
    void setString(Var var, std::optional<std::string> text) { values_[index(var)].text = std::move(text); }
    void setInt(Var var, int value) { values_[index(var)].integer = value; }

private:
    struct Value {
        int integer = 0;
        std::optional<std::string> text;
    };
    static std::size_t index(Var var) { return static_cast<std::size_t>(var); }

    std::array<Value, kVarCount> values_;
};

}  // namespace irc
