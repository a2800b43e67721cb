/*
 * Rewrites a line's markup entry by entry, and converts the entry list from and to XML.
 * applyWordMatch() first probes sender and text with hits(), then fires the event, builds the new
 * text once with occurrenceOf() and lets replaceMatches() splice it in. Matching runs on a
 * PlainView, whose offsets lead back into the markup. readWordMatch() and writeWordMatch() rely on
 * the same element and attribute names, which must change together.
 */
#include "talk/core/wordmatch/word_match.h"

#include <cstdio>

#include "base/ascii.h"
#include "richtext/markup/percent_encoding.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/text/markup_reader.h"

namespace talk::wordmatch {
namespace {

struct ScopeName {
    MatchScope scope;
    const char* name;
};
// Used both ways: readEntry() looks up the scope by text, writeWordMatch() the text by scope, so a
// new MatchScope needs a row here.
constexpr ScopeName kScopes[] = {
    {MatchScope::MessageAndNick, "Message and Nick"},
    {MatchScope::MessageOnly, "Message Only"},
    {MatchScope::NickOnly, "Nick Only"},
};

// Red alone decides whether a colour is set; green and blue are not tested. With "<fc" and 255, 0,
// 16 the result is "<fc255000016". The buffer holds the worst case: 3 selector characters, three
// ints of at most 11 characters each and the terminator make 37.
std::string colourCode(const char* selector, int red, int green, int blue) {
    if (red == kNoColour) {
        return {};
    }
    char code[48];
    std::snprintf(code, sizeof code, "%s%03d%03d%03d", selector, red, green, blue);
    return code;
}

// The plain characters of a markup text with, for each, where it starts in the markup, so that
// a match never touches a code and "<<" reads as one "<".
struct PlainView {
    std::string plain;
    std::vector<std::size_t> starts;  ///< markup offset of each plain character, and the end
};

// Walks the markup step by step, keeping plain and starts in parallel. The markup "a<<b" gives the
// plain text "a<b" and the starts 0, 1, 3, 4.
PlainView plainView(std::string_view markup) {
    PlainView view;
    for (std::size_t pos = 0; pos < markup.size();) {
        const text::MarkupStep step = text::stepMarkup(markup, pos);
        if (step.element == text::MarkupElement::Plain) {
            view.plain += step.plain;
            view.starts.push_back(pos);
        } else {
            // A code splits the plain text: no match may span it.
            view.plain += '\0';
            view.starts.push_back(pos);
        }
        pos += step.length;
    }
    // The extra end offset lets a match that reaches the last character look up its end like any
    // other.
    view.starts.push_back(markup.size());
    return view;
}

// Digits count as part of a word, so "cat" is refused in "cat5"; an underscore, either end of the
// line and the '\0' left by a code count as boundaries.
bool isBoundary(std::string_view plain, std::size_t at, std::size_t length) {
    const bool before = at == 0 || !base::isAsciiAlnum(plain[at - 1]);
    const bool after = at + length >= plain.size() || !base::isAsciiAlnum(plain[at + length]);
    return before && after;
}

bool matchesAt(std::string_view plain, std::size_t at, std::string_view word, bool caseSensitive) {
    const std::string_view candidate = plain.substr(at, word.size());
    return caseSensitive ? candidate == word : base::equalsFolded(candidate, word);
}

// Replaces each match of the entry's word in the markup; true when there was any.
bool replaceMatches(std::string& markup, const WordMatchEntry& entry, std::string_view occurrence) {
    const PlainView view = plainView(markup);
    const std::string_view plain = view.plain;
    std::string out;
    std::size_t copied = 0;
    bool any = false;
    // The word must not be empty: it would match at once and the position would never advance.
    // applyWordMatch() skips such entries before coming here.
    for (std::size_t at = 0; at + entry.word.size() <= plain.size();) {
        if (matchesAt(plain, at, entry.word, entry.caseSensitive) &&
            (!entry.entireWord || isBoundary(plain, at, entry.word.size()))) {
            const std::size_t begin = view.starts[at];
            // This is where the next element starts, so a code right after the match is kept. For
            // "a<<b" and the word "<", begin is 1 and end is 3, and both characters of the escape
            // are replaced.
            const std::size_t end = view.starts[at + entry.word.size()];
            out.append(markup, copied, begin - copied);
            out += occurrence;
            copied = end;
            // Goes on behind the match, so matches do not overlap: "aa" is found once in "aaa".
            at += entry.word.size();
            any = true;
        } else {
            ++at;
        }
    }
    if (any) {
        out.append(markup, copied);
        markup = std::move(out);
    }
    return any;
}

// Tries the replacement on a copy and drops the result, so the line stays unchanged while it is
// still being decided what matches.
bool hits(const std::optional<std::string>& markup, const WordMatchEntry& entry) {
    if (!markup) {
        return false;
    }
    std::string probe = *markup;
    return replaceMatches(probe, entry, "");
}

// A text colour of 255, 0, 0 without a background turns "bob" into
// "<fc998000000<fc255000000bob<fc999000000". A highlight with neither colour set adds no codes.
std::string occurrenceOf(const WordMatchEntry& entry) {
    std::string prefix;
    std::string suffix;
    if (entry.highlight) {
        const std::string fore = colourCode("<fc", entry.textRed, entry.textGreen, entry.textBlue);
        const std::string back = colourCode("<bc", entry.backRed, entry.backGreen, entry.backBlue);
        if (!fore.empty()) {
            prefix += "<fc998000000";
        }
        prefix += fore + back;
        if (!fore.empty()) {
            suffix += "<fc999000000";
        }
        if (!back.empty()) {
            suffix += "<bc999000000";
        }
    }
    if (entry.tooltip && !entry.tooltipText.empty()) {
        prefix += "<lc1.0:tooltip:\"" + richtext::percentEncode(entry.tooltipText) + "\":0:0:0" +
                  text::kParameterEnd;
        // Goes in front of the colour codes, because the link was opened last and so has to close
        // first.
        suffix.insert(0, "<\\l");
    }
    // The entry's word is plain text and is escaped before it enters the markup; otherwise a "<"
    // in it could be read as the start of a code.
    const std::string replacement =
        entry.replace && !entry.replaceText.empty() ? entry.replaceText : text::escapeMarkup(entry.word);
    return prefix + replacement + suffix;
}

// Accepts "yes" and "no" in any letter case beside the 1 and 0 that writeWordMatch() writes;
// readEntry() takes any nonzero result as on.
int flagValue(std::string_view value) {
    if (base::equalsFolded(value, "yes")) {
        return 1;
    }
    if (base::equalsFolded(value, "no")) {
        return 0;
    }
    return settings::leadingInt(value);
}

WordMatchEntry readEntry(const XmlElement& element) {
    WordMatchEntry entry;
    for (const auto& [name, value] : element.attributes()) {
        if (base::equalsFolded(name, "enabled")) {
            entry.enabled = flagValue(value) != 0;
        } else if (base::equalsFolded(name, "case_sensitive")) {
            entry.caseSensitive = flagValue(value) != 0;
        } else if (base::equalsFolded(name, "entire_word")) {
            entry.entireWord = flagValue(value) != 0;
        } else if (base::equalsFolded(name, "medium")) {
            entry.medium = value;
        } else if (base::equalsFolded(name, "word")) {
            entry.word = richtext::percentDecode(value);
        } else if (base::equalsFolded(name, "match")) {
            // An unknown name fits no row and leaves the default scope, MessageAndNick.
            for (const ScopeName& scope : kScopes) {
                if (base::equalsFolded(value, scope.name)) {
                    entry.scope = scope.scope;
                }
            }
        }
    }
    for (const XmlElement* child : element.children()) {
        const std::string_view kind = child->name();
        for (const auto& [name, value] : child->attributes()) {
            const int number = settings::leadingInt(value);
            if (base::equalsFolded(kind, "highlight")) {
                struct Slot {
                    const char* name;
                    int* field;
                };
                // The table points into the entry being built; a colour attribute that is absent
                // leaves its field at kNoColour.
                const Slot slots[] = {{"fore_red", &entry.textRed},     {"fore_green", &entry.textGreen},
                                      {"fore_blue", &entry.textBlue},   {"back_red", &entry.backRed},
                                      {"back_green", &entry.backGreen}, {"back_blue", &entry.backBlue}};
                for (const Slot& slot : slots) {
                    if (base::equalsFolded(name, slot.name)) {
                        *slot.field = number;
                    }
                }
            } else if (base::equalsFolded(name, "text") && base::equalsFolded(kind, "tooltip")) {
                entry.tooltipText = richtext::percentDecode(value);
            } else if (base::equalsFolded(name, "text") && base::equalsFolded(kind, "replace")) {
                entry.replaceText = richtext::percentDecode(value);
            } else if (base::equalsFolded(name, "type") && base::equalsFolded(kind, "event")) {
                entry.eventType = richtext::percentDecode(value);
            }
        }
        // The mere presence of a child switches its feature on, even without attributes. The "or"
        // keeps what earlier siblings set, since a child has one kind and would otherwise clear
        // the other flags.
        entry.highlight = entry.highlight || base::equalsFolded(kind, "highlight");
        entry.tooltip = entry.tooltip || base::equalsFolded(kind, "tooltip");
        entry.replace = entry.replace || base::equalsFolded(kind, "replace");
        entry.event = entry.event || base::equalsFolded(kind, "event");
    }
    return entry;
}

// Entries count only as direct children of a wordmatch element, which may be the root itself. The
// search stops there, so a wordmatch nested inside another is not read.
void walk(const XmlElement& node, std::vector<WordMatchEntry>& entries) {
    if (base::equalsFolded(node.name(), "wordmatch")) {
        for (const XmlElement* child : node.children()) {
            if (base::equalsFolded(child->name(), "entry")) {
                entries.push_back(readEntry(*child));
            }
        }
        return;
    }
    for (const XmlElement* child : node.children()) {
        walk(*child, entries);
    }
}

}  // namespace

bool WordMatchEntry::appliesTo(std::string_view mediumName) const {
    return base::equalsFolded(medium, "All") || base::equalsFolded(medium, mediumName);
}

std::string userEventName(std::string_view type) {
    return "User: " + std::string(type);
}

void applyWordMatch(const std::vector<WordMatchEntry>& entries, std::optional<std::string>& sender,
                    std::optional<std::string>& text, std::string_view mediumName, MatchEvents* events) {
    // The entries share the same two strings, so their order matters: one that replaces "cat" with
    // "dog" feeds a later one that looks for "dog".
    for (const WordMatchEntry& entry : entries) {
        if (!entry.enabled || entry.word.empty() || !entry.appliesTo(mediumName)) {
            continue;
        }
        bool senderHit = false;
        bool textHit = false;
        switch (entry.scope) {
            case MatchScope::MessageAndNick:
                // With either part absent this scope matches nothing, not even in the part that is
                // there. Otherwise a hit in one of them is enough, and only the part that was hit
                // is rewritten.
                if (sender && text) {
                    senderHit = hits(sender, entry);
                    textHit = hits(text, entry);
                }
                break;
            case MatchScope::MessageOnly:
                textHit = hits(text, entry);
                break;
            case MatchScope::NickOnly:
                senderHit = hits(sender, entry);
                break;
        }
        if (!senderHit && !textHit) {
            continue;
        }
        // Fires once for the entry, however many matches the line holds, and before the entry
        // changes the line.
        if (entry.event && !entry.eventType.empty() && events != nullptr) {
            events->fire(userEventName(entry.eventType));
        }
        const std::string occurrence = occurrenceOf(entry);
        if (senderHit) {
            replaceMatches(*sender, entry, occurrence);
        }
        if (textHit) {
            replaceMatches(*text, entry, occurrence);
        }
    }
}

std::vector<WordMatchEntry> readWordMatch(const XmlElement& root) {
    std::vector<WordMatchEntry> entries;
    walk(root, entries);
    return entries;
}

std::string writeWordMatch(const std::vector<WordMatchEntry>& entries) {
    constexpr std::string_view kEntryIndent = "      ";
    constexpr std::string_view kChildIndent = "         ";
    std::string out =
        "<?xml version=\"1.0\"?>\r\n"
        "<!-- WARNING: This is a generated file by Velloran.  Do not update while -->\r\n"
        "<!--          Velloran is running otherwise updates will be erased       -->\r\n"
        "\r\n"
        "   <wordmatch>\r\n"
        "      <version>1.0</version>\r\n";
    for (const WordMatchEntry& entry : entries) {
        if (entry.word.empty()) {
            continue;
        }
        const char* scope = "Nick Only";
        for (const ScopeName& name : kScopes) {
            if (name.scope == entry.scope) {
                scope = name.name;
            }
        }
        out += std::string(kEntryIndent) + "<entry enabled=\"" + std::to_string(entry.enabled ? 1 : 0) +
               "\" medium=\"" + entry.medium + "\" word=\"" + richtext::percentEncode(entry.word) +
               "\" case_sensitive=\"" + std::to_string(entry.caseSensitive ? 1 : 0) + "\" match=\"" + scope +
               "\" entire_word=\"" + std::to_string(entry.entireWord ? 1 : 0) + "\">\r\n";
        // A highlight without colours is still written, as an empty element, so that its flag
        // survives reading back.
        if (entry.highlight) {
            out += std::string(kChildIndent) + "<highlight";
            auto attribute = [&](const char* name, int value) {
                out += std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
            };
            // Makes the same test as colourCode(): red stands for the whole triple. An unset
            // colour is left out and so reads back as kNoColour.
            if (entry.textRed != kNoColour) {
                attribute("fore_red", entry.textRed);
                attribute("fore_green", entry.textGreen);
                attribute("fore_blue", entry.textBlue);
            }
            if (entry.backRed != kNoColour) {
                attribute("back_red", entry.backRed);
                attribute("back_green", entry.backGreen);
                attribute("back_blue", entry.backBlue);
            }
            out += "/>\r\n";
        }
        // This child and the two after it are written only when switched on and filled in; a flag
        // without its text therefore reads back as off.
        if (entry.event && !entry.eventType.empty()) {
            out += std::string(kChildIndent) + "<event type=\"" + richtext::percentEncode(entry.eventType) +
                   "\"/>\r\n";
        }
        if (entry.replace && !entry.replaceText.empty()) {
            out += std::string(kChildIndent) + "<replace text=\"" +
                   richtext::percentEncode(entry.replaceText) + "\"/>\r\n";
        }
        if (entry.tooltip && !entry.tooltipText.empty()) {
            out += std::string(kChildIndent) + "<tooltip text=\"" +
                   richtext::percentEncode(entry.tooltipText) + "\"/>\r\n";
        }
        out += std::string(kEntryIndent) + "</entry>\r\n";
    }
    out += "   </wordmatch>\r\n";
    return out;
}

}  // namespace talk::wordmatch
