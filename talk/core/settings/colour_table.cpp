/*
 * Holds the display colour and label of each kind of line, starting from a built-in table that
 * settings can override. The constructor fills the entries from the defaults; load rebuilds them
 * from the same defaults plus whatever the colours section supplies, and save writes back only the
 * entries marked as changed. Lookups go through an index from kind and part to a position in the
 * entries, so whatever replaces the entries must call reindex afterwards.
 */
#include "talk/core/settings/colour_table.h"

#include <array>
#include <cstdio>

#include "base/ascii.h"

namespace talk::settings {
namespace {

// One built-in entry. Kind and part together identify it: kind 1004 has part 0 for the nick and
// part 1 for the text, each with its own colour. The category number is cast straight to
// ColourCategory, so it has to match that enum's values.
struct DefaultColour {
    int kind;
    int part;
    const char* text;
    int red, green, blue;
    int category;
};

// clang-format off
constexpr DefaultColour kDefaults[] = {
    {1000, 0, "Notice Directly", 128, 0, 0, 0},
    {1001, 0, "Notice Channel", 128, 0, 0, 0},
    {1002, 0, "Notice Server", 128, 0, 0, 0},
    {1032, 0, "Notice Echo", 0, 0, 255, 0},
    {1031, 0, "Query Window Text (No Window - Echo)", 255, 50, 50, 2},
    {1003, 0, "Query Window Nicks", 0, 128, 255, 1},
    {1003, 1, "Query Window Text", 0, 0, 0, 2},
    {1004, 0, "Channel Window Nick", 0, 128, 255, 1},
    {1004, 1, "Channel Window Text", 0, 0, 0, 2},
    {1005, 0, "Join", 0, 146, 0, 3},
    {1006, 0, "Join (Echo)", 0, 146, 0, 3},
    {1007, 0, "Part", 0, 146, 0, 3},
    {1008, 0, "Part (Echo)", 0, 146, 0, 3},
    {1009, 0, "Quit", 0, 0, 143, 4},
    {1010, 0, "Topic", 255, 0, 0, 5},
    {1011, 0, "Invite", 0, 0, 0, 5},
    {1012, 0, "Nick", 0, 146, 0, 5},
    {1013, 0, "Nick (Echo)", 0, 146, 0, 5},
    {1014, 0, "Kill", 0, 0, 0, 5},
    {1015, 0, "Mode User", 0, 0, 0, 5},
    {1016, 0, "Mode Channel", 0, 0, 0, 5},
    {1043, 0, "Channel Mode", 0, 0, 0, 5},
    {1017, 0, "Kick", 0, 0, 0, 5},
    {1018, 0, "Kick (Echo)", 0, 0, 0, 5},
    {1019, 0, "Wallops", 0, 0, 0, 5},
    {1020, 0, "T Error", 0, 0, 0, 5},
    {1021, 0, "Action Directly", 156, 0, 156, 5},
    {1048, 0, "Action Echo", 156, 0, 156, 5},
    {1022, 0, "Action Channel", 156, 0, 156, 5},
    {1049, 0, "Describe Echo", 0, 0, 0, 5},
    {1023, 0, "CTCP Ping", 0, 0, 0, 5},
    {1024, 0, "CTCP Other", 0, 0, 0, 5},
    {1025, 0, "DCC Chat Start", 0, 0, 0, 10},
    {1026, 0, "DCC EChat Start", 0, 0, 0, 10},
    {1027, 0, "DCC Send Start", 0, 0, 0, 10},
    {1028, 0, "EDCC Nick", 0, 0, 0, 10},
    {1028, 1, "EDCC Text", 0, 0, 0, 10},
    {1029, 0, "DCC Nick", 0, 0, 0, 10},
    {1029, 1, "DCC Text", 0, 0, 0, 10},
    {1050, 0, "DCC Conf Start", 0, 0, 0, 10},
    {1051, 0, "DCC EConf Start", 0, 0, 0, 10},
    {1052, 0, "DCC Conf Text", 0, 0, 0, 10},
    {1053, 0, "DCC EConf Text", 0, 0, 0, 10},
    {1054, 0, "DCC Text (Echo)", 0, 0, 0, 10},
    {1055, 0, "DCC Conf (Echo)", 0, 0, 0, 10},
    {1056, 0, "DCC Close", 0, 0, 0, 10},
    {1058, 0, "DCC Error", 0, 0, 0, 10},
    {1030, 0, "Misc", 0, 0, 0, 5},
    {4, 0, "IRC Server Messages (004)", 0, 0, 0, 7},
    {1, 0, "IRC Server Messages (001)", 0, 0, 0, 7},
    {2, 0, "IRC Server Messages (002)", 0, 0, 0, 7},
    {3, 0, "IRC Server Messages (003)", 0, 0, 0, 7},
    {250, 0, "IRC Server Messages (250)", 0, 0, 0, 7},
    {251, 0, "IRC Server Messages (251)", 0, 0, 0, 7},
    {255, 0, "IRC Server Messages (255)", 0, 0, 0, 7},
    {265, 0, "IRC Server Messages (265)", 0, 0, 0, 7},
    {266, 0, "IRC Server Messages (266)", 0, 0, 0, 7},
    {375, 0, "IRC Server Messages (375)", 0, 0, 0, 7},
    {372, 0, "IRC Server Messages (372)", 0, 0, 0, 7},
    {200, 0, "Server Trace", 0, 0, 0, 7},
    {201, 0, "Various Trace Messages (201)", 0, 0, 0, 7},
    {202, 0, "Various Trace Messages (202)", 0, 0, 0, 7},
    {203, 0, "Various Trace Messages (203)", 0, 0, 0, 7},
    {204, 0, "Various Trace Messages (204)", 0, 0, 0, 7},
    {205, 0, "User Trace", 0, 0, 0, 7},
    {206, 0, "More Trace (206)", 0, 0, 0, 7},
    {208, 0, "More Trace (208)", 0, 0, 0, 7},
    {211, 0, "Stats L", 0, 0, 0, 7},
    {212, 0, "Stats commands", 0, 0, 0, 7},
    {213, 0, "Stats C,N,I (213)", 0, 0, 0, 7},
    {214, 0, "Stats C,N,I (214)", 0, 0, 0, 7},
    {215, 0, "Stats C,N,I (215)", 0, 0, 0, 7},
    {217, 0, "Stats Q,Y (217)", 0, 0, 0, 7},
    {218, 0, "Stats Q,Y (218)", 0, 0, 0, 7},
    {216, 0, "Stats K", 0, 0, 0, 7},
    {221, 0, "User mode", 0, 0, 0, 7},
    {241, 0, "Stats L", 0, 0, 0, 7},
    {243, 0, "Stats O", 0, 0, 0, 7},
    {249, 0, "Stats P", 0, 0, 0, 7},
    {252, 0, "Case 252", 0, 0, 0, 7},
    {253, 0, "Case 253", 0, 0, 0, 7},
    {254, 0, "Case 254", 0, 0, 0, 7},
    {256, 0, "Admin", 0, 0, 0, 7},
    {257, 0, "Admin", 0, 0, 0, 7},
    {258, 0, "Admin", 0, 0, 0, 7},
    {259, 0, "Admin", 0, 0, 0, 7},
    {262, 0, "End of TRACE", 0, 0, 0, 7},
    {263, 0, "Server load too heavy", 0, 0, 0, 8},
    {301, 0, "WHOIS away notice", 0, 0, 0, 5},
    {302, 0, "Userhost", 0, 0, 0, 5},
    {303, 0, "Notify", 0, 0, 0, 5},
    {305, 0, "No longer away", 0, 0, 0, 5},
    {306, 0, "Away", 0, 0, 0, 5},
    {311, 0, "WHOIS", 0, 0, 0, 5},
    {319, 0, "WHOIS", 0, 0, 0, 5},
    {312, 0, "WHOIS", 0, 0, 0, 5},
    {313, 0, "WHOIS", 0, 0, 0, 5},
    {314, 0, "WHOWAS", 0, 0, 0, 5},
    {315, 0, "End of WHO", 0, 0, 0, 5},
    {317, 0, "WHOIS", 0, 0, 0, 5},
    {318, 0, "End of WHOIS", 0, 0, 0, 5},
    {329, 0, "Channel Creation", 0, 0, 0, 5},
    {324, 0, "Channel Modes", 0, 0, 0, 5},
    {332, 0, "Initial Topic", 0, 0, 0, 5},
    {331, 0, "No Topic Set", 0, 0, 0, 5},
    {333, 0, "Time set and who by", 0, 0, 0, 5},
    {341, 0, "Invited user X to channel Y", 0, 0, 0, 5},
    {351, 0, "IRC Version", 0, 0, 0, 5},
    {352, 0, "WHO", 0, 0, 0, 5},
    {353, 0, "Names listing", 0, 0, 0, 5},
    {364, 0, "Links", 0, 0, 0, 5},
    {366, 0, "End of Names listing", 0, 0, 0, 5},
    {367, 0, "Channel bans", 0, 0, 0, 5},
    {371, 0, "Info", 0, 0, 0, 5},
    {381, 0, "You're an IRCOP", 0, 0, 0, 5},
    {382, 0, "Rehashing", 0, 0, 0, 5},
    {391, 0, "Server time response", 0, 0, 0, 5},
    {401, 0, "No such nick/channel", 0, 0, 0, 8},
    {402, 0, "No such server", 0, 0, 0, 8},
    {403, 0, "No such channel", 0, 0, 0, 8},
    {404, 0, "Cannot send to channel", 0, 0, 0, 8},
    {405, 0, "Too many channels", 0, 0, 0, 8},
    {406, 0, "There was no such nickname", 0, 0, 0, 8},
    {407, 0, "Multiple recipients; not sent", 0, 0, 0, 8},
    {411, 0, "No recipient given", 0, 0, 0, 8},
    {412, 0, "No text to send", 0, 0, 0, 8},
    {413, 0, "No toplevel domain specified", 0, 0, 0, 8},
    {414, 0, "Wildcard in toplevel domain", 0, 0, 0, 8},
    {421, 0, "Unknown command", 0, 0, 0, 8},
    {422, 0, "MOTD missing", 0, 0, 0, 8},
    {431, 0, "No nickname given", 0, 0, 0, 8},
    {432, 0, "Erroneous nickname", 0, 0, 0, 8},
    {433, 0, "Nickname in use", 0, 0, 0, 8},
    {437, 0, "Nick/Resource currently unavailable", 0, 0, 0, 8},
    {441, 0, "They aren't on that channel", 0, 0, 0, 8},
    {442, 0, "You're not on channel", 0, 0, 0, 8},
    {443, 0, "Already on channel", 0, 0, 0, 8},
    {451, 0, "Not registered", 0, 0, 0, 8},
    {461, 0, "Not enough parameters", 0, 0, 0, 8},
    {462, 0, "Unauthorized command", 0, 0, 0, 8},
    {463, 0, "No perm for host", 0, 0, 0, 8},
    {464, 0, "Password incorrect", 0, 0, 0, 8},
    {465, 0, "Banned from server", 0, 0, 0, 8},
    {472, 0, "Unknown mode", 0, 0, 0, 8},
    {473, 0, "Invite-only", 0, 0, 0, 8},
    {474, 0, "Banned", 0, 0, 0, 8},
    {475, 0, "Channel key", 0, 0, 0, 8},
    {471, 0, "Channel full", 0, 0, 0, 8},
    {481, 0, "You're not an IRCOP", 0, 0, 0, 8},
    {482, 0, "You're not opped", 0, 0, 0, 8},
    {491, 0, "No O-lines for your host", 0, 0, 0, 8},
    {501, 0, "Unknown UMODE flag", 0, 0, 0, 8},
    {502, 0, "Can't change mode for other users", 0, 0, 0, 8},
    {2001, 0, "IM Echo Nick", 255, 50, 50, 9},
    {2001, 1, "IM Echo Text", 0, 0, 0, 9},
    {2000, 0, "IM Nick", 0, 128, 255, 9},
    {2000, 1, "IM Text", 0, 0, 0, 9},
    {32, 0, "IM Action", 156, 0, 156, 9},
    {2002, 0, "IM Putinfo", 255, 0, 0, 9},
    {2005, 0, "Auto History", 170, 170, 170, 9},
    {-1, 0, "IRC Putinfo", 255, 0, 0, 5},
    {35, 0, "IM Link", 0, 0, 255, 9},
};
// clang-format on

constexpr std::int64_t indexKey(int kind, int part) {
    // Puts the kind in the upper 32 bits and the part in the lower 32, so kind 1003 with part 1
    // becomes 1003 * 4294967296 + 1. The part goes through an unsigned type because a negative one
    // would otherwise be sign-extended and overwrite the kind's bits.
    return (static_cast<std::int64_t>(kind) << 32) | static_cast<std::uint32_t>(part);
}

std::string formatColour(int red, int green, int blue) {
    // Three ints of at most 11 characters, two commas and the terminator need 36 bytes, so nothing
    // is cut off. The colour 0, 128, 255 gives "000,128,255".
    char value[48];
    std::snprintf(value, sizeof value, "%03d,%03d,%03d", red, green, blue);
    return value;
}

// Reads "%03d,%03d,%03d" as the C library would: each number at most three characters, and a
// component that does not parse leaves itself and the rest 0.
std::array<int, 3> parseColour(std::string_view text) {
    // Components that are never reached keep this 0, so "12,x,7" yields 12, 0, 0.
    std::array<int, 3> rgb{0, 0, 0};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        if (i > 0) {
            // The comma must follow the previous number directly. In "1280,5,5" the first number
            // stops after 128, the next character is 0 rather than a comma, and the result is 128,
            // 0, 0.
            if (pos >= text.size() || text[pos] != ',') {
                break;
            }
            ++pos;
        }
        // Space is skipped before a number but not before a comma: "10, 20,30" reads in full,
        // while "10 ,20,30" stops after the 10.
        while (pos < text.size() && base::isAsciiSpace(text[pos])) {
            ++pos;
        }
        // Counts the sign as well as the digits, so a signed number has room for two digits only:
        // "-128" reads as -12 and leaves the 8 behind.
        std::size_t width = 0;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            negative = text[pos] == '-';
            ++pos;
            ++width;
        }
        // Three characters keep the value between -99 and 999, so the multiplication cannot
        // overflow.
        int value = 0;
        std::size_t digits = 0;
        for (; width < 3 && pos < text.size() && base::isAsciiDigit(text[pos]); ++pos, ++width, ++digits) {
            value = value * 10 + (text[pos] - '0');
        }
        // A lone sign or any other character without digits ends the parse here, before the
        // component is stored.
        if (digits == 0) {
            break;
        }
        rgb[i] = negative ? -value : value;
    }
    return rgb;
}

}  // namespace

ColourTable::ColourTable() {
    entries_.reserve(std::size(kDefaults));
    for (const DefaultColour& d : kDefaults) {
        // The entry takes part before kind, the reverse of DefaultColour. Both are ints, so a swap
        // would compile and break every lookup.
        entries_.push_back(ColourEntry{d.text, d.red, d.green, d.blue, d.part, d.kind, false,
                                       static_cast<ColourCategory>(d.category)});
    }
    reindex();
}

std::string ColourTable::colourKey(int kind, int part) {
    char key[64];
    // The zero padding counts a minus sign in its width: kind 1003 with part 1 gives
    // "color_00001003_01_color", and kind -1 with part 0 gives "color_-0000001_00_color". Saved
    // settings are found again only by these exact names, so the format must not change.
    std::snprintf(key, sizeof key, "color_%08d_%02d_color", kind, part);
    return key;
}

std::string ColourTable::textKey(int kind, int part) {
    char key[64];
    // Differs from colourKey only in the suffix, so an entry's colour and label share one stem.
    std::snprintf(key, sizeof key, "color_%08d_%02d_text", kind, part);
    return key;
}

// Returns false and leaves the table untouched when the section is absent. Otherwise every entry
// is replaced, and unsaved changes are lost.
bool ColourTable::load(const IniStore& ini) {
    if (!ini.hasSection(kColorsSection)) {
        return false;
    }
    std::vector<ColourEntry> loaded;
    loaded.reserve(std::size(kDefaults));
    // Walking the defaults rather than the section fixes which entries exist and their order; keys
    // for other kinds are ignored.
    for (const DefaultColour& d : kDefaults) {
        // Only a missing key falls back to the default, which is formatted and then parsed like a
        // stored value. A key that is present but unreadable gives zeros instead.
        const std::string value = ini.read(kColorsSection, colourKey(d.kind, d.part))
                                      .value_or(formatColour(d.red, d.green, d.blue));
        const std::array<int, 3> rgb = parseColour(value);
        loaded.push_back(ColourEntry{readText(ini, kColorsSection, textKey(d.kind, d.part), d.text), rgb[0],
                                     rgb[1], rgb[2], d.part, d.kind, false,
                                     static_cast<ColourCategory>(d.category)});
    }
    // Swapping in the finished list invalidates pointers handed out earlier by find, and the index
    // has to be rebuilt to match it.
    entries_ = std::move(loaded);
    reindex();
    return true;
}

void ColourTable::save(IniStore& ini) const {
    for (const ColourEntry& entry : entries_) {
        // Entries that were not changed stay out of the file, so a later load takes their built-in
        // values unless the file already has them. Colour and label are written together even if
        // only one differs, and the flag is left set.
        if (entry.changed) {
            ini.write(kColorsSection, colourKey(entry.kind, entry.part),
                      formatColour(entry.red, entry.green, entry.blue));
            ini.write(kColorsSection, textKey(entry.kind, entry.part), entry.text);
        }
    }
}

// Answers null for an unknown pair. The pointer refers into the entries and holds only until load
// replaces them.
const ColourEntry* ColourTable::find(int kind, int part) const {
    const auto it = index_.find(indexKey(kind, part));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void ColourTable::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Stores positions rather than pointers, so the index stays right when the entries move in
        // memory. For a repeated key, emplace keeps the first entry.
        index_.emplace(indexKey(entries_[i].kind, entries_[i].part), i);
    }
}

}  // namespace talk::settings
