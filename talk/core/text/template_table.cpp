/*
 * Holds the line templates as a constant table and finds a row by event code. The table is written
 * compactly, with several codes or ranges sharing a row, so the first lookup expands it into a
 * hash index that later lookups reuse. In each row with a format, the number of value letters
 * equals the number of "%s": "CtST" of code 1012 fills four. Nothing here checks that match, so a
 * format and its letters must be changed together.
 */
#include "talk/core/text/template_table.h"

#include <string_view>
#include <unordered_map>

#include "talk/core/settings/ini_store.h"

namespace talk::text {
namespace {

// clang-format off
constexpr TemplateRow kTemplates[] = {
    {"-1", "<bc999000000%s%s%s", "CtK"},
    {"1-3,5,250,251,255,265,266,364,372,375", "<bc999000000%s*** %s", "CT"},
    {"4,206,211,213-218,241,243,249,256-259,263,371,381,414,422,462-465,481,491", "<bc999000000%s*** %s", "C1"},
    {"200,305,306,411,412,431,501,502", "<bc999000000%s%s", "C1"},
    {"201-204,208", "<bc999000000%s*** %s %s %s", "CKT1"},
    {"205", "<bc999000000%s*** %s [%s] ==> %s", "CKT1"},
    {"212,262,313,391,451", "<bc999000000%s*** %s %s", "CT1"},
    {"221", "<bc999000000%s*** Your user mode is \"%s\"", "C1"},
    {"252-254", "<bc999000000%s*** There are %s %s", "CT1"},
    {"301", "<bc999000000%s*** %s is away: %s", "CTK"},
    {"302,311,314,317", "<bc999000000%s*** %s %s", "CS1"},
    {"307", "<bc999000000%s*** %s has %s", "CTK"},
    {"312", "<bc999000000%s*** on irc via server %s (%s)", "CT1"},
    {"319", "<bc999000000%s*** on channels: %s", "C1"},
    {"324", "<bc999000000%s*** Mode for channel %s is \"%s\"", "CKT"},
    {"328", "<bc999000000%s*** Message for %s: %s", "CT1"},
    {"329", "<bc999000000%s*** Channel %s was created at %s", "CT1"},
    {"331", "<bc999000000%s*** No Topic is set.", "C"},
    {"332", "<bc999000000%s*** Topic of %s: %s", "CKT"},
    {"333", "<bc999000000%s*** Set by %s %s", "CS1"},
    {"341", "<bc999000000%s*** Inviting %s to channel %s.", "CT1"},
    {"351", "<bc999000000%s*** Server %s", "CT"},
    {"352", "<bc999000000%s*** %s %s %s", "CSK1"},
    {"353", "<bc999000000%s*** Users on %s: %s", "CKT"},
    {"366", "<bc999000000%s*** End of /NAMES list.", "C"},
    {"367", "<bc999000000%s*** %s %s", "CK1"},
    {"382,413,437,482", "<bc999000000%s*** %s: %s", "CT1"},
    {"401", "<bc999000000%s*** %s: No such nick/channel", "C1"},
    {"402", "<bc999000000%s*** %s: No such server.", "C1"},
    {"403", "<bc999000000%s*** %s: No such channel", "C1"},
    {"404", "<bc999000000%s*** %s: Cannot send to channel.", "C1"},
    {"405", "<bc999000000%s*** Cannot join %s: You have joined too many channels.", "C1"},
    {"406", "<bc999000000%s*** %s: There was no such nickname.", "C1"},
    {"407", "<bc999000000%s*** %s: %s.", "CT1"},
    {"421", "<bc999000000%s*** Unknown command: %s", "C1"},
    {"432", "<bc999000000%s*** %s: Erroneous nickname.", "C1"},
    {"433", "<bc999000000%s*** %s: Nickname is already in use.", "C1"},
    {"441", "<bc999000000%s*** %s: Is not on %s.", "CT1"},
    {"442", "<bc999000000%s*** %s: You're not on that channel.", "C1"},
    {"443", "<bc999000000%s*** %s is already on %s.", "CT1"},
    {"461", "<bc999000000%s*** %s: Not enough parameters.", "C1"},
    {"471", "<bc999000000%s*** %s:Cannot join %s: (+l) Channel full.", "C11"},
    {"472", "<bc999000000%s*** %s: Unknown mode char.", "C1"},
    {"473", "<bc999000000%s*** Cannot join %s: (+i) Invite only.", "C1"},
    {"474", "<bc999000000%s*** Cannot join %s: (+b you!) Banned.", "C1"},
    {"475", "<bc999000000%s*** %s: Cannot join %s: (+k) Channel key required.", "C11"},
    {"1000-1002", "<bc999000000%s-%s- %s", "CST"},
    {"1005", "<bc999000000%s%s*** %s (%s) has joined channel %s", "CtSTK"},
    {"1006", "<bc999000000%s%s*** Now talking in %s.", "CtK"},
    {"1007,1008", "<bc999000000%s%s*** %s has left %s", "CtSK"},
    {"1009", "<bc999000000%s%s*** Signoff: %s (%s)", "CtST"},
    {"1010", "<bc999000000%s%s*** %s has changed the topic on channel %s to %s", "CtSKT"},
    {"1011", "<bc999000000%s%s*** %s (%s) has invited you to channel %s", "CtS2T"},
    {"1012", "<bc999000000%s%s*** %s is now known as %s", "CtST"},
    {"1013", "<bc999000000%s%s*** You are now known as %s", "CtT"},
    {"1015", "<bc999000000%s%s*** Mode change \"%s\" for user %s by %s", "Ct1KS"},
    {"1017", "<bc999000000%s%s*** %s has been kicked off channel %s by %s (%s)", "Ct1KST"},
    {"1018", "<bc999000000%s%s*** You have been kicked off channel %s by %s (%s)", "CtKST"},
    {"1019", "<bc999000000%s%s!%s! %s", "CtST"},
    {"1020,1030", "<bc999000000%s%s*** %s", "Ct1"},
    {"1023", "<bc999000000%s%s*** CTCP PING reply from %s: %s", "CtS1"},
    {"1024", "<bc999000000%s%s*** CTCP %s response from %s: %s", "Ct2SK"},
    {"1025", "<bc999000000%s%s*** DCC Chat connection established", "Ct"},
    {"1026", "<bc999000000%s%s*** Encrypted DCC Chat connection established", "Ct"},
    {"1028,1029", "<bc999000000%s%s<<%s> %s%s", "CtScT"},
    {"1031", "<bc999000000%s-> *%s* %s", "CKT"},
    {"1032", "<bc999000000%s-> -%s- %s", "CST"},
    {"1043", "<bc999000000%s%s*** Mode change \"%s\" for channel %s by %s", "CtTKS"},
    {"1048", "<bc999000000%s%s* %s %s", "CtTS"},
    {"1049", "<bc999000000%s%s* -> %s: %s %s", "CtST2"},
    {"1054", "<bc999000000%s%s<<%s> %s%s", "Ct2cT"},
    {"1056", "<bc999000000%s%s*** DCC Connection Lost", "Ct"},
    {"1059", "<bc999000000%s%s<<%s> %s%s", "CtKcT"},
    {"2000,2001", "<bc999000000%s%s%s: %s%s", "CtScT"},
    {"2002", "<bc999000000%s%s*** %s", "CtT"},
    {"2003", "<bc999000000%s%s* %s %s%s", "CtScT"},
    {"2005", "<bc999000000%s%s", "CT"},
    {"219,303,315,318,365,368,369,374,376,1016,1027,1050-1053,1055", nullptr, ""},
};
// clang-format on

std::unordered_map<int, const TemplateRow*> buildIndex() {
    // The index holds pointers into kTemplates, which has static storage, so they stay valid for
    // the life of the program.
    std::unordered_map<int, const TemplateRow*> index;
    for (const TemplateRow& row : kTemplates) {
        std::string_view codes = row.codes;
        // Takes one item off the front in each round. For "1-3,5" the first round adds 1, 2 and 3
        // and leaves "5"; the second finds no comma, adds 5 and leaves nothing, which ends the
        // loop.
        while (!codes.empty()) {
            const std::size_t comma = codes.find(',');
            const std::string_view item = codes.substr(0, comma);
            // The search starts at the second character so that the minus sign of "-1" is read as
            // part of the number and not as the dash of a range.
            const std::size_t dash = item.find('-', 1);
            const int first = settings::leadingInt(item.substr(0, dash));
            // A single code is treated as a range of one, so the loop below serves both forms.
            const int last =
                dash == std::string_view::npos ? first : settings::leadingInt(item.substr(dash + 1));
            for (int code = first; code <= last; ++code) {
                // No code stands in two rows at present. Were one repeated, emplace would keep the
                // row that comes first in the table and ignore the later one without notice.
                index.emplace(code, &row);
            }
            // The last item needs its own case: npos + 1 wraps to 0, so substr would return the
            // same text again and the loop would never end.
            codes = comma == std::string_view::npos ? std::string_view{} : codes.substr(comma + 1);
        }
    }
    return index;
}

}  // namespace

// There are two kinds of "nothing to format", and callers must tell them apart: a null result
// means that the code is in no row, while a row whose `format` is null means that the code is
// known but has no line of its own. Code 219 gives such a row; code 6 gives null.
const TemplateRow* findTemplate(sdk::EventCode code) {
    // Built on the first call only; the language makes this initialisation run once even when
    // threads arrive together, and the index is only read afterwards.
    static const std::unordered_map<int, const TemplateRow*> index = buildIndex();
    const auto it = index.find(sdk::of(code));
    return it == index.end() ? nullptr : it->second;
}

}  // namespace talk::text
