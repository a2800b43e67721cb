/*
 * Checks what becomes of a typed line: how it is cut into pieces, how a leading "/me" is
 * rewritten, how pieces are addressed to a target, and which lines the window handles itself, play
 * a sound or close the window. Most tests make a TypedLine with typed(), which holds the same line
 * as markup and as plain text, and flatten the plan to "target|text" strings for comparison. The
 * last test covers the search for a whole word in a received text.
 */
#include "talk/core/window/outgoing_line.h"

#include <gtest/gtest.h>

#include "talk/core/window/mention.h"

namespace {

using talk::WindowType;
using talk::window::EnginePiece;
using talk::window::TypedLine;

// The two texts must agree, as the code under test may look at the plain one to decide and send
// the other. Tests that only ask about the command pass an empty html.
TypedLine typed(std::string html, std::string plain) {
    TypedLine line;
    // Has to come before plain is moved from two lines down.
    line.commandWord = talk::window::commandWordOf(plain);
    line.text = std::move(html);
    line.plain = std::move(plain);
    return line;
}

std::vector<std::string> texts(const std::vector<EnginePiece>& pieces) {
    std::vector<std::string> out;
    for (const auto& p : pieces) {
        out.push_back(p.target + "|" + p.text);
    }
    return out;
}

using Texts = std::vector<std::string>;

TEST(OutgoingLine, CutsAtLineFeedsAndBreakTags) {
    using talk::window::cutPieces;
    EXPECT_EQ(cutPieces("one<br>two"), (Texts{"one", "two"}));
    // A line feed at the very end still opens a piece, an empty one.
    EXPECT_EQ(cutPieces("a\n"), (Texts{"a", ""}));
    // The closing tags are dropped from the last piece, and the second piece starts directly with
    // its command.
    EXPECT_EQ(cutPieces("<HTML><BODY>hi<br>/join #b</BODY></HTML>"), (Texts{"<HTML><BODY>hi", "/join #b"}));
}

TEST(OutgoingLine, RewritesOnlyTheLeadingMeOfAQueryAfterTheCut) {
    const TypedLine me = typed("<b>/me types /me a lot</b>", "/me types /me a lot");
    // The action goes out from the plain text, so the bold is lost, and the second "/me" is left
    // as part of the message.
    EXPECT_EQ(texts(planEngineSend(WindowType::Query, me, "bob")),
              (Texts{"bob|/describe bob types /me a lot"}));
    EXPECT_EQ(texts(planEngineSend(WindowType::Channel, me, "#c")), (Texts{"#c|/me types /me a lot"}))
        << "formatting before the command word, and no document to keep it in: the plain action";
    // A name cannot add a piece of its own.
    EXPECT_EQ(planEngineSend(WindowType::Query, typed("/me x", "/me x"), "a<br>b").size(), 1u);
    // For a query the rewrite matches lower case only.
    EXPECT_EQ(texts(planEngineSend(WindowType::Query, typed("/ME x", "/ME x"), "bob")), (Texts{"bob|/ME x"}));
}

// A command word has to follow the body tag directly, so tags opened before it are moved behind
// it: "<b>/me waves</b>" becomes "/me <b>waves</b>". A line already in that form, like the third
// case, passes through unchanged, and the command keeps its spelling.
TEST(OutgoingLine, AChannelActionStaysACommandWhenItsFormattingOpensFirst) {
    constexpr std::string_view kBody = "<HTML><BODY BGCOLOR=\"#ffffff\">";
    const std::string body(kBody);
    const struct {
        std::string html;
        std::string sent;
    } cases[] = {
        {body + "<b>/me waves</b></BODY></HTML>", body + "/me <b>waves</b></BODY></HTML>"},
        {body + "<font color=\"#ff0000\"><b>/ME waves</b></BODY></HTML>",
         body + "/ME <font color=\"#ff0000\"><b>waves</b></BODY></HTML>"},
        {body + "/me <b>waves</b></BODY></HTML>", body + "/me <b>waves</b></BODY></HTML>"},
    };
    for (const auto& c : cases) {
        // Keeps the plain text in step with the spelling used in the markup.
        const std::string plain = c.html.find("/ME") != std::string::npos ? "/ME waves" : "/me waves";
        EXPECT_EQ(texts(planEngineSend(WindowType::Channel, typed(c.html, plain), "#c")),
                  (Texts{"#c|" + c.sent}))
            << c.html;
    }
}

TEST(OutgoingLine, OnlyTheMediumThatReadsUtf8GetsItsLineConverted) {
    const talk::text::Latin1Converter charset;
    // Byte E9 becomes the two bytes C3 A9, while the tag after it is untouched.
    EXPECT_EQ(talk::window::textForMedium(3, "caf\xE9 <b>", &charset), "caf\xC3\xA9 <b>");
    EXPECT_EQ(talk::window::textForMedium(1, "caf\xE9", &charset), "caf\xE9");
    // Without a converter the bytes go out as they came.
    EXPECT_EQ(talk::window::textForMedium(3, "caf\xE9", nullptr), "caf\xE9");
    // The conversion must be reversible at the upper end of Latin-1 too.
    EXPECT_EQ(charset.fromUtf8(talk::window::textForMedium(3, "\xA0\xFF", &charset)), "\xA0\xFF");
}

TEST(OutgoingLine, AddressesDccChatsAndSendsCommandsAsPlainText) {
    // The prefix on the target tells the two chats apart: "=" for the plain one, "^" for the
    // encrypted one.
    EXPECT_EQ(texts(planEngineSend(WindowType::DccChat, typed("<i>hi</i>", "hi"), "bob")),
              (Texts{"=bob|<i>hi</i>"}));
    EXPECT_EQ(texts(planEngineSend(WindowType::EncryptedDccChat, typed("x", "x"), "bob")), (Texts{"^bob|x"}));
    EXPECT_EQ(texts(planEngineSend(WindowType::Channel, typed("<b>/whois bob</b>", "/whois bob"), "#c")),
              (Texts{"#c|/whois bob"}));
    // A conference gets an empty plan rather than a piece with a wrong target.
    EXPECT_TRUE(planEngineSend(WindowType::DccConference, typed("x", "x"), "c").empty());
}

TEST(OutgoingLine, FindsTheWindowsOwnCommandsAndAnAliasesCommandWord) {
    using talk::window::WindowCommand;
    EXPECT_EQ(windowCommandOf(typed("", "/CLEAR")), WindowCommand::ClearHistory);
    // One extra letter still counts as the command, but "/clearall" does not.
    EXPECT_EQ(windowCommandOf(typed("", "/clearx")), WindowCommand::ClearHistory);
    EXPECT_EQ(windowCommandOf(typed("", "/clearall")), WindowCommand::None);
    // The "-h" argument switches the same command from the window's history to that of the input
    // box.
    EXPECT_EQ(windowCommandOf(typed("", "/clear -h")), WindowCommand::ClearInputHistory);
    // The replacement arrives as one string, so its command word has to be worked out again;
    // otherwise "/clear now" would not be recognised.
    EXPECT_EQ(windowCommandOf(talk::window::applyAliasReplacement("/clear now")),
              WindowCommand::ClearHistory);
    const TypedLine replaced = talk::window::applyAliasReplacement("/join #x");
    EXPECT_EQ(replaced.commandWord, "/join");
    EXPECT_EQ(texts(planEngineSend(WindowType::Console, replaced, "Console")), (Texts{"Console|/join #x"}));
}

TEST(OutgoingLine, ChoosesTheOutboundSoundAndCloseAfterSend) {
    using talk::window::outboundEvent;
    EXPECT_EQ(outboundEvent(WindowType::Channel, typed("", "/join #x"), 0, false), "");
    // A "/me" line is talk, although it starts with a slash, and so it sounds like a message.
    EXPECT_EQ(outboundEvent(WindowType::Channel, typed("", "/me waves"), 0, false), "Message: Chat Outbound");
    EXPECT_EQ(outboundEvent(WindowType::Query, typed("", "hi"), 0, false), "Message: IM Outbound");
    // The last argument silences the sound.
    EXPECT_EQ(outboundEvent(WindowType::Query, typed("", "hi"), 0, true), "");
    EXPECT_TRUE(talk::window::closesAfterSend(WindowType::Query, typed("", "hi"), true));
    // Here "/me" does count as a command, and the query stays open after it.
    EXPECT_FALSE(talk::window::closesAfterSend(WindowType::Query, typed("", "/me hi"), true));
    EXPECT_FALSE(talk::window::closesAfterSend(WindowType::Channel, typed("", "hi"), true));
}

TEST(Mention, LooksAtEveryWordUntilOnePasses) {
    using talk::window::containsWord;
    // Case is ignored and punctuation may touch the word, but a letter directly before or after it
    // may not.
    EXPECT_TRUE(containsWord("hi alice:", "Alice"));
    EXPECT_TRUE(containsWord("(alice)", "alice"));
    EXPECT_FALSE(containsWord("malice", "alice"));
    EXPECT_FALSE(containsWord("alicex", "alice"));
    // The first hit lies inside "malice" and fails; the search has to go on to the second.
    EXPECT_TRUE(containsWord("malice alice", "alice"));
    EXPECT_FALSE(containsWord("", "alice"));
}

}  // namespace
