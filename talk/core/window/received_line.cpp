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

struct KindRow {
    std::array<int, 3> codes;
    std::size_t count;
    std::string_view channelKind;
    std::string_view otherKind;
};

// Tested in order; the first kind goes with a channel window, the second with the others.
constexpr std::array kKinds{
    KindRow{{2002, -1, 0}, 2, "information_standard", "information_standard"},
    KindRow{{1048, 1049, 0}, 2, "outgoing_groupAction", "outgoing_privateAction"},
    KindRow{{2001, 1031, 1059}, 3, "outgoing_groupMessage", "outgoing_privateMessage"},
    KindRow{{2003, 1022, 1021}, 3, "incoming_groupAction", "incoming_privateAction"},
    KindRow{{2000, 1003, 1004}, 3, "incoming_groupMessage", "incoming_privateMessage"},
};

constexpr std::array kConvertedCodes{2000, 2001, 2005};
constexpr int kActionCode = 2003;
constexpr std::string_view kMe = "/me ";

}  // namespace

std::optional<BroadcastFields> broadcastFields(const MessageRecord& record, bool channel) {
    for (const KindRow& row : kKinds) {
        const std::span codes(row.codes.data(), row.count);
        if (std::find(codes.begin(), codes.end(), record.code) == codes.end()) {
            continue;
        }
        BroadcastFields fields;
        fields.kind = channel ? row.channelKind : row.otherKind;
        fields.otherParty = record.code == 1031 || record.code == 1059 ? &record.key
                            : record.code == 1048                      ? &record.text
                                                                       : &record.sender;
        fields.text = record.code == -1 ? &record.key : record.code == 1048 ? &record.sender : &record.text;
        return fields;
    }
    return std::nullopt;
}

bool convertMeAction(MessageRecord& record) {
    if (std::find(kConvertedCodes.begin(), kConvertedCodes.end(), record.code) == kConvertedCodes.end() ||
        !record.text) {
        return false;
    }
    const std::string plain = richtext::stripMarkup(*record.text);
    if (!base::startsWithFolded(plain, kMe)) {
        return false;
    }
    const std::string_view typed = std::string_view(plain).substr(0, kMe.size());
    if (typed == "/ME " && record.sender) {
        *record.sender = base::toAsciiUpper(*record.sender);
    }
    std::string text = *record.text;
    text::replaceFirst(text, typed, "", text::SearchMode::Exact);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kSoftBreak || (i > 0 && text[i - 1] == ' ')) {
            kept += text[i];
        }
    }
    record.text = std::move(kept);
    record.code = kActionCode;
    return true;
}

}  // namespace talk::window
