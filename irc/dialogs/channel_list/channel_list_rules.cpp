/*
 * Turns the typed filter fields into one of two forms and converts list-file text to rows.
 * serverListLine packs the filters into a single request, while channelFilter fills a structure to
 * be tested against each channel; engineFilters tells from the server kind which of the two
 * applies. parseListLine takes a file line apart with the small text helpers, and the remaining
 * functions build names and captions. Nothing here keeps state, so calls may come in any order.
 */
#include "irc/dialogs/channel_list/channel_list_rules.h"

#include "base/safe_name.h"

#include <charconv>

namespace irc::dialogs {
namespace {

/// Kinds 1, 2 and 5 filter in the engine.
constexpr int kEngineFilteringKinds[] = {1, 2, 5};

// Reads leading digits and ignores what follows: "12x" gives 12. Text without a leading number, or
// a number too large for int, leaves the initial 0.
int decimal(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string_view trimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// Takes the next space-separated word off the front of `rest`. From "#a  5 hi" it returns "#a" and
// leaves " 5 hi"; the next call skips the extra space and returns "5". The result points into the
// caller's text.
std::optional<std::string_view> word(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return std::nullopt;
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find(' ');
    const std::string_view found = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return found;
}

}  // namespace

bool engineFilters(int serverKind) {
    for (const int kind : kEngineFilteringKinds) {
        if (kind == serverKind) {
            return true;
        }
    }
    return false;
}

// With the default fields the result is "LIST >0 <9999 " plus the line feed.
std::string serverListLine(const ListFilterFields& fields) {
    struct Numeric {
        const std::string* field;
        const char* prefix;
    };
    const Numeric numerics[] = {
        {&fields.minimumUsers, ">"},   {&fields.maximumUsers, "<"}, {&fields.createdAfter, "C>"},
        {&fields.createdBefore, "C<"}, {&fields.topicOlder, "T>"},  {&fields.topicNotOlder, "T<"},
    };
    std::string line = "LIST ";
    for (const Numeric& numeric : numerics) {
        if (!numeric.field->empty()) {
            line += numeric.prefix + std::to_string(decimal(*numeric.field)) + " ";
        }
    }
    for (const std::string* text : {&fields.match, &fields.notMatch}) {
        if (!text->empty()) {
            line += *text + " ";
        }
    }
    // A line break inside a typed mask would end the command early and start another, so breaks
    // become spaces. The closing line feed is added after this loop, which would otherwise blank
    // it too.
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line + "\n";
}

// An empty field leaves that member at ChannelFilter's own default.
ChannelFilter channelFilter(const ListFilterFields& fields) {
    ChannelFilter filter;
    if (!fields.minimumUsers.empty()) {
        filter.minimumUsers = decimal(fields.minimumUsers);
    }
    if (!fields.maximumUsers.empty()) {
        filter.maximumUsers = decimal(fields.maximumUsers);
    }
    if (!fields.match.empty()) {
        filter.mask = fields.match;
    }
    return filter;
}

std::string defaultListFileName(std::string_view serverName) {
    return base::safeFileName(serverName) + "-list.txt";
}

// The two parts are joined as they are, so `userDirectory` must already end in its separator.
std::string listFilePath(std::string_view userDirectory, std::string_view fileName) {
    return std::string(userDirectory) + base::safeFileName(fileName);
}

std::optional<ListRow> parseListLine(std::string_view line) {
    std::string_view rest = trimLineEnd(line);
    const auto channel = word(rest);
    const auto users = word(rest);
    if (!channel || !users) {
        return std::nullopt;
    }
    int count = 0;
    const auto [end, error] = std::from_chars(users->data(), users->data() + users->size(), count);
    // The whole word must be a number: "12x" is refused here, though decimal() would accept it.
    if (error != std::errc() || end != users->data() + users->size()) {
        return std::nullopt;
    }
    // The topic is everything left, inner spaces included; a line without one still gives a row,
    // with an empty topic.
    const std::size_t topicStart = rest.find_first_not_of(' ');
    return ListRow{
        std::string(*channel), count,
        topicStart == std::string_view::npos ? std::string() : std::string(rest.substr(topicStart))};
}

std::string fetchedCaption(std::string_view serverName, int connectionId, int count) {
    return std::string(serverName) + "{" + std::to_string(connectionId) + "}, [" + std::to_string(count) +
           "] channels.";
}

std::string fileCaption(std::string_view serverName, int count) {
    return "File read: " + std::string(serverName) + ", [" + std::to_string(count) + "] channels.";
}

}  // namespace irc::dialogs
