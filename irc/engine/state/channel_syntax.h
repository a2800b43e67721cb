#pragma once
/// How a server writes its members' ranks and its channel modes, as its 005 reply announces them
/// ("PREFIX=(qaohv)~&@%+", "CHANMODES=beI,k,l,imnpst"). Until a server says otherwise, the ranks
/// operator, half-operator and voice and the modes that every server knows.

#include <optional>
#include <string>
#include <string_view>

namespace irc {

/// A NAMES entry without its rank symbols, with the rank letters they stand for.
struct RankedName {
    std::string_view nick;
    std::string ranks;
};

class ChannelSyntax {
public:
    /// Takes one word of a 005 reply; words other than PREFIX and CHANMODES (and their "-" forms,
    /// which bring back the defaults) change nothing, and a malformed value is ignored.
    void readFeature(std::string_view word);

    bool isRankLetter(char letter) const;
    /// "o" and every rank the server lists before it: such a member counts as an operator.
    bool isOperatorRank(char letter) const;
    /// True when one of the letters is an operator rank.
    bool anyOperatorRank(std::string_view letters) const;
    /// Strips every leading rank symbol (several with multi-prefix) from a NAMES entry.
    RankedName namesEntry(std::string_view word) const;
    /// True when the mode letter takes a parameter with this sign: a rank, and the letters of
    /// CHANMODES types A and B always, type C only when set.
    bool takesParameter(char letter, bool adding) const;
    /// A message target such as "@#chan" or "+#chan", sent to the members of one rank and above:
    /// the channel; nothing for any other target.
    std::optional<std::string_view> statusTarget(std::string_view target) const;

private:
    static constexpr std::string_view kDefaultRankLetters = "ohv";
    static constexpr std::string_view kDefaultRankSymbols = "@%+";
    static constexpr std::string_view kDefaultListModes = "beI";
    static constexpr std::string_view kDefaultAlwaysModes = "k";
    static constexpr std::string_view kDefaultWhenSetModes = "l";

    void readPrefix(std::string_view value);
    void readChannelModes(std::string_view value);

    std::string rankLetters_{kDefaultRankLetters};  // highest first
    std::string rankSymbols_{kDefaultRankSymbols};  // each the symbol of the letter at its place
    std::string listModes_{kDefaultListModes};
    std::string alwaysModes_{kDefaultAlwaysModes};
    std::string whenSetModes_{kDefaultWhenSetModes};
};

}  // namespace irc
