// The DCC accept prompt under a real window system: its question, and what Yes and No do with the
// peer's chat offer.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/dcc_prompt/dcc_prompt_dialog.h"
#include "irc/dialogs/dcc_prompt/dcc_prompt_ids.h"
#include "irc/engine/dcc/session_table.h"

namespace irc::dialogs::testing {
namespace {

// Opens the prompt directly with openDccPrompt, clicks its buttons and looks up the session in the
// engine's state to see what became of the offer. The offer itself arrives beforehand as a private
// message from the scripted server, and prompt and session are matched by connection and nick.
// Prompts left open are closed before the dialog host they were given is destroyed.
class DccPromptWindows : public EngineConversation {
protected:
    DccPromptWindows() { initialiseCommonControls(); }
    void SetUp() override { id = connect(); }
    ~DccPromptWindows() override { closeDccPrompts(); }

    HWND openFor(sdk::DccPromptKind kind, const std::string& nick) {
        const HWND prompt =
            openDccPrompt(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine, kind, id, nick);
        dialogHost.pump();
        return prompt;
    }
    dcc::SessionPtr chatOf(const std::string& nick) {
        return engine.withState(
            [&](EngineState& state) { return state.dccSessions.find(dcc::SessionKind::chat, nick); });
    }
    // Sends what a real button sends to its parent: the click code and id in one parameter, the
    // button's handle in the other. Pumping afterwards handles whatever the click has posted.
    void click(HWND prompt, int button) {
        SendMessageA(prompt, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(prompt, button)));
        dialogHost.pump();
    }

    DialogHost dialogHost;
    int id = 0;
};

TEST_F(DccPromptWindows, YesAcceptsThePeersOfferAndNoClosesIt) {
    // The \001 characters mark a CTCP message inside an ordinary PRIVMSG; the two numbers are the
    // peer's address as one decimal integer and its port.
    send(":Bob!b@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5000\001");
    // The offer came from "Bob", so finding it as "bob" relies on nicks being compared without
    // regard to case.
    const HWND prompt = openFor(sdk::DccPromptKind::chat, "bob");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(windowsCaptioned("Accept a DCC...").size(), 1u);
    char question[128]{};
    GetDlgItemTextA(prompt, IRC_IDC_DCC_QUESTION, question, sizeof question);
    EXPECT_STREQ(question, "Do you want to accept a DCC CHAT from bob?");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(prompt, IRC_IDC_DCC_NICK)));
    // The low word holds the id of the default button, so Enter means Yes.
    EXPECT_EQ(LOWORD(SendMessageA(prompt, DM_GETDEFID, 0, 0)), IDOK);
    saveShot(prompt, "accept-a-dcc");
    click(prompt, IDOK);
    EXPECT_FALSE(IsWindow(prompt));
    ASSERT_TRUE(chatOf("bob"));
    EXPECT_TRUE(chatOf("bob")->hasWorker) << "Yes connects to the offer";

    send(":Carol!c@h PRIVMSG vellouser :\001DCC CHAT chat 16909060 5001\001");
    const HWND second = openFor(sdk::DccPromptKind::chat, "carol");
    // The offer must exist before the click, or its absence afterwards would prove nothing.
    ASSERT_TRUE(chatOf("carol"));
    click(second, IDCANCEL);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(chatOf("carol")) << "No closes the offer";
}

TEST_F(DccPromptWindows, AnEncryptedOfferIsAskedAboutByItsName) {
    // No offer was sent here: the question is made from the kind and the nick alone.
    const HWND prompt = openFor(sdk::DccPromptKind::encryptedChat, "bob");
    char question[128]{};
    GetDlgItemTextA(prompt, IRC_IDC_DCC_QUESTION, question, sizeof question);
    EXPECT_STREQ(question, "Do you want to accept a DCC ECHAT from bob?");
    closeDccPrompts();
    EXPECT_FALSE(IsWindow(prompt));
}

}  // namespace
}  // namespace irc::dialogs::testing
