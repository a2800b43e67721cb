/*
 * Holds what a connection's server has said about its channel ranks and modes, and answers parsing
 * questions from it. readFeature takes one feature word at a time and replaces the rank tables or
 * the mode groups; a malformed PREFIX or a CHANMODES with too few groups leaves them as they were.
 * rankLetters_ and rankSymbols_ are parallel, so an index found in one is used in the other, and
 * the order of the letters, highest rank first, decides which ranks count as operator.
 */
#include "irc/engine/state/channel_syntax.h"

#include <algorithm>

namespace irc {

namespace {

bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

/// The text of `value` up to the next ",", taken off the front; nothing once none is left.
std::optional<std::string_view> nextGroup(std::string_view& value) {
    // A null data pointer marks the end, because an empty group is valid: "a," gives "a", then "",
    // then nothing.
    if (value.data() == nullptr) {
        return std::nullopt;
    }
    const std::size_t comma = value.find(',');
    const std::string_view group = value.substr(0, comma);
    value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    return group;
}

bool isChannelType(char c) {
    return c == '#' || c == '&' || c == '!' || c == '+';
}

}  // namespace

void ChannelSyntax::readFeature(std::string_view word) {
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : word.substr(equals + 1);
    if (name == "PREFIX" && equals != std::string_view::npos) {
        readPrefix(value);
    } else if (name == "CHANMODES" && equals != std::string_view::npos) {
        readChannelModes(value);
    } else if (name == "-PREFIX") {
        rankLetters_ = kDefaultRankLetters;
        rankSymbols_ = kDefaultRankSymbols;
    } else if (name == "-CHANMODES") {
        listModes_ = kDefaultListModes;
        alwaysModes_ = kDefaultAlwaysModes;
        whenSetModes_ = kDefaultWhenSetModes;
    }
}

void ChannelSyntax::readPrefix(std::string_view value) {
    // An empty value says that the server has no ranks at all.
    if (value.empty()) {
        rankLetters_.clear();
        rankSymbols_.clear();
        return;
    }
    const std::size_t close = value.find(')');
    if (value.front() != '(' || close == std::string_view::npos) {
        return;
    }
    // "(ov)@+" has its ")" at index 3, which gives letters "ov" and symbols "@+". Unequal lengths
    // are refused because namesEntry uses a symbol's index to read a letter.
    const std::string_view letters = value.substr(1, close - 1);
    const std::string_view symbols = value.substr(close + 1);
    if (letters.size() != symbols.size()) {
        return;
    }
    rankLetters_ = letters;
    rankSymbols_ = symbols;
}

void ChannelSyntax::readChannelModes(std::string_view value) {
    std::string_view rest = value;
    const auto list = nextGroup(rest);
    const auto always = nextGroup(rest);
    const auto whenSet = nextGroup(rest);
    // Type D and any later types take no parameter.
    if (!list || !always || !whenSet) {
        return;
    }
    listModes_ = *list;
    alwaysModes_ = *always;
    whenSetModes_ = *whenSet;
}

bool ChannelSyntax::isRankLetter(char letter) const {
    return contains(rankLetters_, letter);
}

bool ChannelSyntax::isOperatorRank(char letter) const {
    // With letters "qaohv", "o" is at 2, so q, a and o count as operator while h and v do not;
    // without an "o" no rank does.
    const std::size_t op = rankLetters_.find('o');
    const std::size_t rank = rankLetters_.find(letter);
    return rank != std::string::npos && op != std::string::npos && rank <= op;
}

bool ChannelSyntax::anyOperatorRank(std::string_view letters) const {
    return std::any_of(letters.begin(), letters.end(),
                       [this](char letter) { return isOperatorRank(letter); });
}

RankedName ChannelSyntax::namesEntry(std::string_view word) const {
    RankedName result;
    while (!word.empty()) {
        // With letters "ov" and symbols "@+", the word "@+al" gives ranks "ov" and nick "al". A
        // word of symbols alone ends with an empty nick.
        const std::size_t rank = rankSymbols_.find(word.front());
        if (rank == std::string::npos) {
            break;
        }
        if (!contains(result.ranks, rankLetters_[rank])) {
            result.ranks += rankLetters_[rank];
        }
        word.remove_prefix(1);
    }
    result.nick = word;
    return result;
}

bool ChannelSyntax::takesParameter(char letter, bool adding) const {
    // With l in whenSetModes_, "+l" takes a parameter and "-l" does not; the other groups take one
    // both ways.
    return isRankLetter(letter) || contains(listModes_, letter) || contains(alwaysModes_, letter) ||
           (adding && contains(whenSetModes_, letter));
}

std::optional<std::string_view> ChannelSyntax::statusTarget(std::string_view target) const {
    // Three characters are the least that fit a symbol, a channel type and one character of name.
    // With "@" and "+" as symbols, "@#a" gives "#a", while "+abc" gives nothing because its second
    // character is no channel type.
    if (target.size() < 3 || !contains(rankSymbols_, target.front()) || !isChannelType(target[1])) {
        return std::nullopt;
    }
    return target.substr(1);
}

}  // namespace irc
