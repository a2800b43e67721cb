/*
 * Covers applying word match entries to a chat line, and writing and reading the entry list as
 * XML. The matching tests build entries with entryFor, pass a line through matched and compare the
 * marked-up result. The file test checks the written text by substring and reads from a hand-built
 * Element tree, so no XML parser takes part.
 */
#include "talk/core/wordmatch/word_match.h"

#include <gtest/gtest.h>

namespace {

using talk::wordmatch::MatchScope;
using talk::wordmatch::WordMatchEntry;

struct RecordingEvents : talk::wordmatch::MatchEvents {
    // Copies the name, because the view need only be valid during the call.
    void fire(std::string_view name) override { fired.emplace_back(name); }
    std::vector<std::string> fired;
};

struct Line {
    std::optional<std::string> sender;
    std::optional<std::string> text;
};

// applyWordMatch edits sender and text in place; taking the line by value lets callers pass
// literals and get the changed copy back.
Line matched(const std::vector<WordMatchEntry>& entries, Line line, RecordingEvents* events = nullptr) {
    talk::wordmatch::applyWordMatch(entries, line.sender, line.text, "IRC", events);
    return line;
}

WordMatchEntry entryFor(std::string word) {
    WordMatchEntry entry;
    entry.word = std::move(word);
    return entry;
}

TEST(WordMatch, HighlightsTooltipsAndFiresOncePerLine) {
    WordMatchEntry ping = entryFor("ping");
    ping.highlight = true;
    ping.textRed = 255, ping.textGreen = 0, ping.textBlue = 0;
    ping.tooltip = true;
    ping.tooltipText = "a b";
    ping.event = true;
    ping.eventType = "ping";
    RecordingEvents events;
    const Line line = matched({ping}, {"ping", "say ping"}, &events);
    // The three colour parts are written as three digits each, so 255, 0, 0 becomes 255000000. The
    // space in the tooltip is escaped as %20, and no background code appears because the entry
    // sets no background colour.
    const std::string wrapped =
        "<fc998000000<fc255000000<lc1.0:tooltip:\"a%20b\":0:0:0\x01ping<\\l<fc999000000";
    EXPECT_EQ(line.text, "say " + wrapped);
    EXPECT_EQ(line.sender, wrapped);
    // The word was found in both the sender and the text, yet the event fires once for the line.
    EXPECT_EQ(events.fired, std::vector<std::string>{"User: ping"});
}

TEST(WordMatch, SearchesPlainTextOnly) {
    WordMatchEntry angle = entryFor("a<b");
    angle.scope = MatchScope::MessageOnly;
    angle.highlight = true;
    angle.backRed = 0, angle.backGreen = 0, angle.backBlue = 255;
    // A literal < is doubled in the line's markup, so the word "a<b" has to match "a<<b", and the
    // doubling survives in the result. With only a background colour set, only a background code
    // is put around the match.
    EXPECT_EQ(matched({angle}, {std::nullopt, "x a<<b"}).text, "x <bc000000255a<<b<bc999000000");
    WordMatchEntry colour = entryFor("255");
    colour.scope = MatchScope::MessageOnly;
    colour.replace = true;
    colour.replaceText = "X";
    // The digits 255 inside the colour code are markup and stay; only the visible 255 is replaced.
    // Replacing both would break the code.
    EXPECT_EQ(matched({colour}, {std::nullopt, "<fc255000000n 255"}).text, "<fc255000000n X");
}

TEST(WordMatch, KeepsToItsScopeAndSkipsEmptyWords) {
    const WordMatchEntry both = entryFor("bob");
    EXPECT_EQ(matched({both}, {std::nullopt, "bob"}).text, "bob");  // needs a sender too
    WordMatchEntry whole = entryFor("al");
    whole.entireWord = true;
    whole.scope = MatchScope::MessageOnly;
    whole.replace = true;
    whole.replaceText = "<h!";
    // "al" inside alice is no entire word, and AL matches because case is ignored by default. The
    // replacement goes in as written: its < is not doubled.
    EXPECT_EQ(matched({whole}, {std::nullopt, "al alice AL"}).text, "<h! alice <h!");
    WordMatchEntry empty = entryFor("");
    empty.scope = MatchScope::MessageOnly;
    EXPECT_EQ(matched({empty}, {std::nullopt, "text"}).text, "text");
}

struct Element : talk::wordmatch::XmlElement {
    Element(std::string n, std::vector<std::pair<std::string, std::string>> a, std::vector<Element> c = {})
        : elementName(std::move(n)), attrs(std::move(a)), kids(std::move(c)) {}
    std::string_view name() const override { return elementName; }
    std::vector<std::pair<std::string, std::string>> attributes() const override { return attrs; }
    std::vector<const XmlElement*> children() const override {
        std::vector<const XmlElement*> out;
        // Iterates by reference so that the pointers lead to the elements in kids; the address of
        // a loop copy would dangle. They are valid as long as this element lives and kids is not
        // changed.
        for (const Element& kid : kids) {
            out.push_back(&kid);
        }
        return out;
    }
    std::string elementName;
    std::vector<std::pair<std::string, std::string>> attrs;
    // A vector may be declared with the still incomplete Element since C++17, which lets the type
    // contain itself.
    std::vector<Element> kids;
};

TEST(WordMatchFile, ReadsWhatItWrites) {
    WordMatchEntry entry = entryFor("a b<");
    entry.highlight = true;
    entry.backRed = 1, entry.backGreen = 2, entry.backBlue = 3;
    entry.event = true;
    entry.eventType = "ping";
    // The second entry has an empty word and must be left out of the text, as the last search
    // below confirms.
    const std::string text = talk::wordmatch::writeWordMatch({entry, entryFor("")});
    EXPECT_NE(text.find("<entry enabled=\"1\" medium=\"All\" word=\"a%20b%3C\" case_sensitive=\"0\" "
                        "match=\"Message and Nick\" entire_word=\"0\">\r\n"),
              std::string::npos);
    // Only the background colours were set, so the element carries no text colour attributes.
    EXPECT_NE(text.find("         <highlight back_red=\"1\" back_green=\"2\" back_blue=\"3\"/>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("word=\"\""), std::string::npos);

    const Element root(
        "", {},
        {Element(
            "config", {},
            {Element(
                "WordMatch", {},
                {
                    Element("version", {}),
                    Element(
                        "entry",
                        {{"enabled", "no"}, {"word", "a%20b%3C"}, {"match", "nick only"}, {"medium", "IRC"}},
                        {Element("highlight", {{"back_red", "1"}}), Element("event", {{"type", "ping"}})}),
                })})});
    // The version element is no entry and is passed over. Reading is lenient about spelling: "no"
    // disables the entry, "nick only" in lower case gives the nick scope, and the medium IRC also
    // applies to "irc".
    const auto entries = talk::wordmatch::readWordMatch(root);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(entries[0].word, "a b<");
    EXPECT_EQ(entries[0].scope, MatchScope::NickOnly);
    EXPECT_TRUE(entries[0].highlight);
    EXPECT_EQ(entries[0].backRed, 1);
    EXPECT_EQ(entries[0].eventType, "ping");
    EXPECT_TRUE(entries[0].appliesTo("irc"));
}

}  // namespace
