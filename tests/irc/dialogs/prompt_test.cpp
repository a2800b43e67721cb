// The prompts' OK: an empty answer keeps the prompt, a gone connection closes it silently, and each
// caption's action reaches the server.

#include "dialog_conversation.h"

#include "irc/dialogs/prompt/prompt_table.h"

namespace irc::dialogs::testing {
namespace {

// Runs a prompt's OK against a live engine with no window. answer() hands the text to
// acceptPrompt() inside withState(), and the tests then compare the returned outcome and the line
// that reached the server.
class Prompts : public DialogConversation {
protected:
    void SetUp() override { id = connect(); }
    PromptOutcome answer(PromptKind kind, const std::string& text, std::string channel = {},
                         std::string nick = {}) {
        const PromptRequest request{.kind = kind, .connectionId = id, .channel = channel, .nick = nick};
        const PromptOutcome outcome =
            engine.withState([&](EngineState& state) { return acceptPrompt(state, request, text); });
        // The work queued by the prompt goes out here, so expect() and expectNothing() must come
        // after answer().
        settle(2);
        return outcome;
    }
    int id = 0;
};

TEST_F(Prompts, CarryOutTheirCaptionsAction) {
    EXPECT_EQ(answer(PromptKind::JoinChannel, "#test"), PromptOutcome::Close);
    expect("JOIN #test");
    answer(PromptKind::SetAway, "lunch");
    expect("AWAY :lunch");
    answer(PromptKind::Whois, "bob");
    expect("WHOIS bob");
    answer(PromptKind::ChangeNick, "newnick");
    expect("NICK newnick");
    answer(PromptKind::KickReason, "flooding", "#test", "bob");
    expect("KICK #test bob :flooding");
    // A pasted line break does not start a second command.
    answer(PromptKind::KickReason, "a\r\nQUIT", "#test", "bob");
    // The carriage return and the line feed each become a space, hence two spaces before QUIT.
    expect("KICK #test bob :a  QUIT");
}

TEST_F(Prompts, KeepAnEmptyAnswerAndDropAGoneConnection) {
    EXPECT_EQ(answer(PromptKind::JoinChannel, ""), PromptOutcome::NeedsAnswer);
    expectNothing();
    // One connection was opened, so three past its id matches none.
    id += 3;
    EXPECT_EQ(answer(PromptKind::JoinChannel, "#test"), PromptOutcome::Close);
    expectNothing();
}

TEST(PromptTexts, NameEachPrompt) {
    EXPECT_STREQ(promptText(PromptKind::JoinChannel).caption, "Join a channel");
    EXPECT_STREQ(promptText(PromptKind::JoinChannel).label, "Enter a channel name:");
    // A single prompt has at most one window at a time. Kick reasons are not single, as two people
    // may be waiting for theirs.
    EXPECT_TRUE(promptText(PromptKind::JoinChannel).single);
    EXPECT_FALSE(promptText(PromptKind::KickReason).single);
    EXPECT_STREQ(promptText(PromptKind::DccEchat).label, "Enter a nickname to EChat with:");
}

}  // namespace
}  // namespace irc::dialogs::testing
