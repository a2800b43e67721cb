#pragma once
/// Word matching: words the user names are found in the plain text of incoming and outgoing
/// lines and highlighted, given a tooltip, replaced, or made to fire a "User: <type>" event.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talk::wordmatch {

enum class MatchScope { MessageAndNick = 0, MessageOnly = 1, NickOnly = 2 };

inline constexpr int kNoColour = -1;

struct WordMatchEntry {
    bool enabled = true;
    std::string medium = "All";
    std::string word;  ///< plain text; empty means the entry never matches
    bool caseSensitive = false;
    MatchScope scope = MatchScope::MessageAndNick;
    bool entireWord = false;
    bool highlight = false;
    int textRed = kNoColour, textGreen = kNoColour, textBlue = kNoColour;
    int backRed = kNoColour, backGreen = kNoColour, backBlue = kNoColour;
    bool tooltip = false;
    std::string tooltipText;
    bool replace = false;
    std::string replaceText;
    bool event = false;
    std::string eventType;

    bool appliesTo(std::string_view mediumName) const;
};

/// The event an entry with this type fires: "User: <type>".
std::string userEventName(std::string_view type);

/// Told of every "User: <type>" event that a matching entry fires.
class MatchEvents {
public:
    virtual ~MatchEvents() = default;
    virtual void fire(std::string_view name) = 0;
};

/// Applies every entry, in order, to a line's sender and text (markup; either may be absent).
void applyWordMatch(const std::vector<WordMatchEntry>& entries, std::optional<std::string>& sender,
                    std::optional<std::string>& text, std::string_view mediumName, MatchEvents* events);

/// A narrow view of a parsed XML element, as the host's reader gives it.
class XmlElement {
public:
    virtual ~XmlElement() = default;
    virtual std::string_view name() const = 0;  ///< empty for a node without a name
    virtual std::vector<std::pair<std::string, std::string>> attributes() const = 0;
    virtual std::vector<const XmlElement*> children() const = 0;
};

/// The entries of every "wordmatch" element in the tree.
std::vector<WordMatchEntry> readWordMatch(const XmlElement& root);
/// The text of wordmatch.xml (lines end in CR LF).
std::string writeWordMatch(const std::vector<WordMatchEntry>& entries);

}  // namespace talk::wordmatch
