/*
 * Holds the table of variable names, types and defaults, and fills and changes the values of a
 * Settings object from it. A Var's number is the index into both kRows and values_, so a name
 * found by find leads straight to its type and value. Construction loads the defaults; after that,
 * set checks text against the variable's type and stores it, or returns an error line and leaves
 * the old value in place.
 */
#include "irc/engine/config/settings.h"

#include <cstdlib>

namespace irc {

namespace {

struct Row {
    const char* name;
    VarType type;
    // The start value of integers and booleans, with 0 or 1 for the latter. String rows carry 0
    // here and take their default from the text.
    int initial;
    const char* text;  ///< the string default, or null
};

// Rows must stand in the order of the Var enumerators, since index(var) picks the row without
// comparing names. A new variable needs its enumerator and its row at the same position; a row too
// few would leave a null name at the end, which find cannot compare.
constexpr Row kRows[kVarCount] = {
    {"AUTO_REJOIN", VarType::Boolean, 0, nullptr},
    {"BAN_TYPE", VarType::Integer, 3, nullptr},
    {"CAPTURE_FLAG", VarType::Boolean, 0, nullptr},
    {"CLOAKING_FLAG", VarType::Boolean, 0, nullptr},
    {"CMD_CHARACTER", VarType::String, 0, "/"},
    {"CONF_PINTERVAL", VarType::Integer, 30, nullptr},
    {"CONF_TIMEOUT", VarType::Integer, 60, nullptr},
    {"CREQ", VarType::Integer, 1, nullptr},
    {"DCC_BLOCKSIZE", VarType::Integer, 1024, nullptr},
    {"DCC_FRWD_CHAT", VarType::Boolean, 0, nullptr},
    {"DCC_FRWD_CHATN", VarType::String, 0, nullptr},
    {"DCC_FRWD_ECHAT", VarType::Boolean, 0, nullptr},
    {"DCC_FRWD_ECHATN", VarType::String, 0, nullptr},
    {"DCC_FRWD_INV", VarType::Boolean, 0, nullptr},
    {"DCC_FWRD_INVN", VarType::String, 0, nullptr},
    {"DCC_FRWD_SEND", VarType::Boolean, 0, nullptr},
    {"DCC_FRWD_SENDN", VarType::String, 0, nullptr},
    {"DCC_PORT_FIRST", VarType::Integer, 0, nullptr},
    {"DCC_PORT_LAST", VarType::Integer, 0, nullptr},
    {"ENCRYPTION_FLAG", VarType::Boolean, 1, nullptr},
    {"EREQ", VarType::Integer, 1, nullptr},
    {"FAST_DCC_SEND", VarType::Boolean, 1, nullptr},
    {"FINGER_MSG", VarType::String, 0, "velloran"},
    {"FLOOD_COUNT", VarType::Integer, 10, nullptr},
    {"FLOOD_EXCLUDE", VarType::String, 0, "ChanServ, NickServ"},
    {"FLOOD_SEC", VarType::Integer, 2, nullptr},
    {"FLOOD_WAIT", VarType::Integer, 15, nullptr},
    {"GECOS", VarType::String, 0, "Velloran"},
    {"IDENT_PORT", VarType::String, 0, nullptr},
    {"IDENT_SERVER", VarType::Boolean, 1, nullptr},
    {"IDENT_SYSTEM", VarType::String, 0, nullptr},
    {"IDENT_USERID", VarType::String, 0, nullptr},
    {"KICK_MESSAGE", VarType::String, 0, "jerk"},
    {"LAST_SERVER", VarType::String, 0, "default"},
    {"NICKNAME", VarType::String, 0, "vellouser"},
    {"NICKNAME_ALT", VarType::String, 0, "velloback"},
    {"NOTIFY_MASKS", VarType::Boolean, 0, nullptr},
    {"OPEN_CONSOLE", VarType::Boolean, 0, nullptr},
    {"SEARCH_FLAG", VarType::Boolean, 1, nullptr},
    {"SEARCH_STRING", VarType::String, 0, nullptr},
    {"SERVER_PASS", VarType::String, 0, nullptr},
    {"SHOW_OV", VarType::Boolean, 0, nullptr},
    {"SHOW_PINGPONG", VarType::Boolean, 0, nullptr},
    {"SIGNOFF", VarType::String, 0, kDefaultSignoff},
    {"SOCKET_TIMEOUT", VarType::Integer, 15, nullptr},
    {"STRIP_SPACES", VarType::Boolean, 1, nullptr},
    {"USERNAME", VarType::String, 0, "velloran"},
};

}  // namespace

Settings::Settings() {
    setDefaults();
}

// Overwrites both slots of every variable, so earlier changes are lost and a string without a
// default becomes unset. The values go in directly, without the checks in set: DCC_PORT_FIRST
// starts at 0, a number set refuses for it.
void Settings::setDefaults() {
    for (std::size_t i = 0; i < kVarCount; ++i) {
        values_[i].integer = kRows[i].initial;
        values_[i].text = kRows[i].text ? std::optional<std::string>(kRows[i].text) : std::nullopt;
    }
}

const char* Settings::name(Var var) const {
    return kRows[index(var)].name;
}

VarType Settings::type(Var var) const {
    return kRows[index(var)].type;
}

std::optional<Var> Settings::find(std::string_view name) const {
    for (std::size_t i = 0; i < kVarCount; ++i) {
        // The match is exact, case included: "NICKNAME" is found, "nickname" is not.
        if (name == kRows[i].name) {
            return static_cast<Var>(i);
        }
    }
    return std::nullopt;
}

// An empty result means success; a returned string is the message to show. Null text unsets a
// string and counts as 0 for the other types, so it turns a boolean off and is refused for
// integers other than the ban type.
std::optional<std::string> Settings::set(Var var, const char* text) {
    Value& value = values_[index(var)];
    switch (type(var)) {
        case VarType::String:
            value.text = text ? std::optional<std::string>(text) : std::nullopt;
            return std::nullopt;
        case VarType::Boolean: {
            // atoi reads leading digits and yields 0 for text that does not start with a number:
            // "1" turns the variable on, "2" is refused, and a word such as "yes" turns it off.
            const int parsed = text ? std::atoi(text) : 0;
            if (parsed != 0 && parsed != 1) {
                return "*** Error: True or false required!\n";
            }
            value.integer = parsed;
            return std::nullopt;
        }
        case VarType::Integer: {
            const int parsed = text ? std::atoi(text) : 0;
            // Ban type 0 is a real choice; every other integer must be positive.
            if (parsed == 0 && var != Var::BanType) {
                return std::string("*** Error: Non-zero value required! ") + name(var) + "\n";
            }
            if (parsed < 0) {
                return "*** Error: Positive value required!\n";
            }
            value.integer = parsed;
            return std::nullopt;
        }
    }
    // Reached only when the type is none of the three enumerators, because each case above
    // returns.
    return "*** No such variable.\n";
}

}  // namespace irc
