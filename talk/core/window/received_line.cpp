/*
 * Rewrites a typed "/me " line as an action and works out how a conversation line is described to
 * listeners. Both functions work on one MessageRecord: convertMeAction changes its nick, text and
 * code in place, while broadcastFields looks the code up in a fixed table and returns pointers
 * into the record. A kind looked up before a conversion no longer fits the record after it,
 * because the code has changed.
 */
#include "talk/core/window/received_line.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "base/ascii.h"
#include "richtext/markup/markup_plain.h"
#include "talk/core/text/replace_text.h"

namespace talk::window {
namespace {

constexpr char kSoftBreak = '\x06';

// Only the first `count` codes are meant. A row with two codes leaves a value-initialised third
// element, which the lookup must not match.
struct KindRow {
    std::array<sdk::EventCode, 3> codes;
    std::size_t count;
    std::string_view channelKind;
    std::string_view otherKind;
};

using enum sdk::EventCode;

// Tested in order; the first kind goes with a channel window, the second with the others.
constexpr std::array kKinds{
    KindRow{{information, statusLine}, 2, "information_standard", "information_standard"},
    KindRow{{ownAction, ownDescribe}, 2, "outgoing_groupAction", "outgoing_privateAction"},
    KindRow{{ownMessage, ownPrivateMessage, ownMessageEcho},
            3,
            "outgoing_groupMessage",
            "outgoing_privateMessage"},
    KindRow{{action, channelAction, privateAction}, 3, "incoming_groupAction", "incoming_privateAction"},
    KindRow{{incomingMessage, privateMessage, channelMessage},
            3,
            "incoming_groupMessage",
            "incoming_privateMessage"},
};

/// The lines a user or a host medium typed, where "/me " makes an action.
constexpr std::array kConvertedCodes{incomingMessage, ownMessage, replayedLine};
constexpr std::string_view kMe = "/me ";

}  // namespace

// The record must outlive the result, since both pointers refer to its members; the optional text
// behind them may be empty. The kind views a literal and does not depend on the record.
std::optional<BroadcastFields> broadcastFields(const MessageRecord& record, bool channel) {
    const sdk::EventCode code = record.code;
    for (const KindRow& row : kKinds) {
        const std::span codes(row.codes.data(), row.count);
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
            continue;
        }
        BroadcastFields fields;
        fields.kind = channel ? row.channelKind : row.otherKind;
        fields.otherParty = code == ownPrivateMessage || code == ownMessageEcho ? &record.windowKey
                            : code == ownAction                                 ? &record.text
                                                                                : &record.nick;
        // A status line's text travels in the window key, an own action's in the nick.
        fields.text = code == statusLine  ? &record.windowKey
                      : code == ownAction ? &record.nick
                                          : &record.text;
        return fields;
    }
    return std::nullopt;
}

bool convertMeAction(MessageRecord& record) {
    if (std::ranges::find(kConvertedCodes, record.code) == kConvertedCodes.end() || !record.text) {
        return false;
    }
    const std::string plain = richtext::stripMarkup(*record.text);
    if (!base::startsWithFolded(plain, kMe)) {
        return false;
    }
    // Keeps the four characters as typed, so that the exact search below finds them: "/Me waves"
    // is searched for "/Me ", not "/me ".
    const std::string_view typed = std::string_view(plain).substr(0, kMe.size());
    if (typed == "/ME " && record.nick) {
        *record.nick = base::toAsciiUpper(*record.nick);
    }
    std::string text = *record.text;
    text::replaceFirst(text, typed, "", text::SearchMode::Exact);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The test looks at the unfiltered text, so "a", mark, "b", blank, mark, "c" loses the
        // first mark and keeps the second. A mark at index 0 goes too, having nothing before it.
        if (text[i] != kSoftBreak || (i > 0 && text[i - 1] == ' ')) {
            kept += text[i];
        }
    }
    record.text = std::move(kept);
    record.code = action;
    return true;
}

}  // namespace talk::window
