/*
 * Feeds text to markLinks and compares it with the link markup that a helper builds for the
 * expected address. The cases settle where an address starts, where it ends and which text is left
 * alone. A recording listener, passed in some of them, shows which addresses are reported and how
 * often.
 */
#include "talk/core/text/links.h"

#include <gtest/gtest.h>

#include <vector>

#include "richtext/markup/markup_plain.h"
#include "richtext/markup/percent_encoding.h"
#include "talk/core/text/markup_reader.h"

namespace {

struct RecordingListener : talk::text::UrlListener {
    void urlFound(std::string_view address) override { addresses.emplace_back(address); }
    std::vector<std::string> addresses;
};

std::string linked(std::string_view text, RecordingListener* listener = nullptr) {
    return talk::text::markLinks(std::string(text), "<fc000000255", listener);
}

// The link that the pipeline makes of the markup `link`.
std::string webLink(std::string_view link) {
    // The target is encoded from the plain text, so an escaped "<<" counts there as one "<", while
    // the visible label keeps the markup as written. Encoding also keeps quotes and colons of an
    // address from ending the link's fields early.
    const std::string encoded = richtext::percentEncode(richtext::markupToPlain(link));
    return "<fc998000000<fc000000255<u<lc1.0:web:\"" + encoded + "\":1:1:" + encoded + "\x01" +
           std::string(link) + "<\\l<fc999000000<\\u";
}

TEST(MarkLinks, EndsAnAddressAtABracketQuoteOrStyleByte) {
    RecordingListener listener;
    EXPECT_EQ(linked("see (http://a.example/x)", &listener), "see (" + webLink("http://a.example/x") + ")");
    // The listener gets the address without the closing bracket, just as the link does.
    EXPECT_EQ(listener.addresses, std::vector<std::string>{"http://a.example/x"});
    EXPECT_EQ(linked("\"www.a.example\" ok"), "\"" + webLink("www.a.example") + "\" ok");
    EXPECT_EQ(linked("\x02http://a.example\x02"), "\x02" + webLink("http://a.example") + "\x02");
    // The "4" belongs to the colour byte before it and stays outside the link, which starts at
    // "http".
    EXPECT_EQ(linked("\x03"
                     "4http://a.example\x03"),
              "\x03"
              "4" +
                  webLink("http://a.example") + "\x03");
}

TEST(MarkLinks, TakesTheEarliestPrefixInOnePass) {
    RecordingListener listener;
    EXPECT_EQ(linked("ftp://f.example then http://h.example", &listener),
              webLink("ftp://f.example") + " then " + webLink("http://h.example"));
    EXPECT_EQ(listener.addresses.size(), 2u);
    // A prefix inside an address does not start a second link; the whole run is one.
    EXPECT_EQ(linked("https://a.example/?u=http://b"), webLink("https://a.example/?u=http://b"));
    EXPECT_EQ(linked("http://a.example and www.b.example"),
              webLink("http://a.example") + " and " + webLink("www.b.example"));
}

TEST(MarkLinks, NeedsALetterOrDigitAfterTheFirstDotOfAHostAddress) {
    // A blank follows the dot, so this is no host name and no link is made.
    EXPECT_EQ(linked("www. nothing"), "www. nothing");
    EXPECT_EQ(linked("go Http://www.a.example"), "go " + webLink("Http://www.a.example"));
}

TEST(MarkLinks, LeavesLinkedAndEscapedTextAlone) {
    // One existing link is enough for the whole text to be left alone, even the bare address after
    // it.
    const std::string already = "<lc1.0:web:\"x\":1:1:x\x01x<\\l http://b";
    EXPECT_EQ(linked(already), already);
    EXPECT_EQ(linked("plain words"), "plain words");
    // A forged code after an address is plain text, and the address ends before nothing of it.
    EXPECT_EQ(linked("http://a.example/<<fc255000000"), webLink("http://a.example/<<fc255000000"));
}

}  // namespace
