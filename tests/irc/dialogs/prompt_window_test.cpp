// The prompt windows under a real window system: opened from the menus, driven with keys and
// clicks as the host's loop passes them on, and closed by their buttons or with their parent.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/prompt/prompt_ids.h"
#include "irc/dialogs/win32_dialog_port.h"

namespace irc::dialogs::testing {
namespace {

// Opens real prompt windows through the menu code and reads the result from the simulated server.
// A menu choice goes through the port, which creates the window; keys go through dialogHost as in
// the host's message loop, and button clicks are sent as WM_COMMAND. Whatever the prompt sends is
// then read with expect() or next().
class PromptWindows : public EngineConversation {
protected:
    PromptWindows() : port(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine) {
        initialiseCommonControls();
        useMenus(port);
        port.setMenus(menusOwner.get());
    }
    void SetUp() override {
        id = connect();
        join("#test", {"~abcdefghijkl a.b.example.com hub bob H :0 Bob", "~n 10.0.0.7 hub num H :0 Num"});
        // A server lets channel operators kick, so the kick tests start with that status in #test.
        send(":ChanServ!s@services. MODE #test +o vellouser");
        // Everything sent while connecting and joining counts as read, so the tests see just the
        // lines that their prompts cause.
        read = network.sockets[socket].sent.size();
    }
    // The body of a destructor runs before the members go, so the windows close while the port and
    // the host they report to still exist.
    ~PromptWindows() override { port.prompts().closeAll(); }

    // Without an owner the prompt opens unowned by any test window; the parent test passes one.
    // Pumping afterwards handles the messages the new window has posted before the test looks at
    // it.
    void chooseItem(int command, const std::string& name, const std::string& extra = {},
                    HWND owner = nullptr) {
        choose(id, command, name, extra, owner);
        dialogHost.pump();
    }
    HWND joinPrompt() { return port.prompts().find(PromptKind::JoinChannel); }
    void typeAnswer(HWND prompt, const char* text) { SetDlgItemTextA(prompt, IRC_IDC_PROMPT_ANSWER, text); }

    // Must stay declared before port, which receives its address: members are built in this order
    // and destroyed in reverse.
    DialogHost dialogHost;
    Win32DialogPort port;
    int id = 0;
};

TEST_F(PromptWindows, JoinChannelOpensOnceAndJoinsOnEnter) {
    chooseItem(kCmdJoinChannel, "Console");
    chooseItem(kCmdJoinChannel, "Console");
    ASSERT_EQ(windowsCaptioned("Join a channel").size(), 1u);
    const HWND prompt = joinPrompt();
    ASSERT_NE(prompt, nullptr);
    // The second choice neither opened nor registered another window, so the list holds this one
    // handle.
    EXPECT_EQ(dialogHost.registered, std::vector<HWND>{prompt});
    char label[64]{};
    GetDlgItemTextA(prompt, IRC_IDC_PROMPT_LABEL, label, sizeof label);
    EXPECT_STREQ(label, "Enter a channel name:");
    EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IRC_IDC_PROMPT_ANSWER));
    saveShot(prompt, "join-a-channel");

    // Tab walks answer, OK, Cancel; OK is the default button.
    dialogHost.press(GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IDOK));
    dialogHost.press(GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IDCANCEL));
    // The default id is in the low word of the reply; the high word holds a flag. Focus is on
    // Cancel at this point, yet the dialog's default is still OK.
    EXPECT_EQ(LOWORD(SendMessageA(prompt, DM_GETDEFID, 0, 0)), IDOK);
    // With Cancel focused, Enter would press Cancel instead of OK.
    SetFocus(GetDlgItem(prompt, IRC_IDC_PROMPT_ANSWER));

    {
        // Has to exist before the key is pressed: a message box is modal, so press() returns only
        // after something has answered it. The recorded text is the box's caption and message
        // joined.
        MessageBoxAnswerer answerer;
        dialogHost.press(GetFocus(), VK_RETURN);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Error: Please enter a value!"});
    }
    EXPECT_TRUE(IsWindow(prompt));
    expectNothing();

    typeAnswer(prompt, "#elsewhere");
    dialogHost.press(GetDlgItem(prompt, IRC_IDC_PROMPT_ANSWER), VK_RETURN);
    expect("JOIN #elsewhere");
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(joinPrompt(), nullptr);
    // The host must forget a closed prompt, or it would go on offering keys to a dead handle.
    EXPECT_TRUE(dialogHost.registered.empty());
    chooseItem(kCmdJoinChannel, "Console");
    EXPECT_NE(joinPrompt(), nullptr) << "a closed prompt opens again";
}

TEST_F(PromptWindows, EscapeClosesAndAPromptEndsWithItsParent) {
    chooseItem(kCmdJoinChannel, "Console");
    // The dialog manager turns Escape into the Cancel command.
    dialogHost.press(GetFocus(), VK_ESCAPE);
    EXPECT_EQ(joinPrompt(), nullptr);
    expectNothing();

    // The system's STATIC class serves as a top-level parent, so no window class needs
    // registering.
    const HWND parent = CreateWindowExA(0, "STATIC", "channel window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                        100, 500, 400, nullptr, nullptr, nullptr, nullptr);
    chooseItem(kCmdJoinChannel, "Console", {}, parent);
    const HWND prompt = joinPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(GetWindow(prompt, GW_OWNER), parent);
    RECT inner{}, outer{};
    GetWindowRect(prompt, &inner);
    GetWindowRect(parent, &outer);
    // As created, the parent spans 100 to 600 across, with its centre at 350. Halving odd sums
    // loses half a pixel, so a difference of 1 is allowed.
    EXPECT_NEAR((inner.left + inner.right) / 2, (outer.left + outer.right) / 2, 1) << "centred on the parent";
    // Compared as a difference, because the prompt closed with Escape above has already been
    // through the host.
    const int unregisteredBefore = dialogHost.unregistered;
    // Windows destroys owned windows together with their owner, so the prompt ends without a
    // button being pressed. Its table entry must go too, or the next choice would find a dead
    // window.
    DestroyWindow(parent);
    dialogHost.pump();
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(dialogHost.unregistered, unregisteredBefore + 1);
    EXPECT_EQ(joinPrompt(), nullptr);
    chooseItem(kCmdJoinChannel, "Console");
    EXPECT_NE(joinPrompt(), nullptr);
}

TEST_F(PromptWindows, TwoKickReasonsAtOnce) {
    chooseItem(kCmdKickWhy, "bob", "#test");
    chooseItem(kCmdKickWhy, "num", "#test");
    const std::vector<HWND> prompts = windowsCaptioned("Enter a kick reason");
    ASSERT_EQ(prompts.size(), 2u);
    saveShot(prompts[0], "kick-reason");
    for (HWND prompt : prompts) {
        typeAnswer(prompt, "jerk");
        SendMessageA(prompt, WM_COMMAND, IDOK, 0);
    }
    // A missing line becomes an empty string, which fails the comparison below instead of reading
    // an empty optional.
    const std::string first = next().value_or("");
    const std::string second = next().value_or("");
    // The order of the windows found is not fixed, so either kick may come first. What matters is
    // that each reason stays with its own nick.
    EXPECT_TRUE((first == "KICK #test bob :jerk" && second == "KICK #test num :jerk") ||
                (first == "KICK #test num :jerk" && second == "KICK #test bob :jerk"))
        << first << " / " << second;
    EXPECT_TRUE(windowsCaptioned("Enter a kick reason").empty());
}

TEST_F(PromptWindows, AClosedConnectionClosesThePromptSilently) {
    chooseItem(kCmdChangeNick, "Console");
    const HWND prompt = port.prompts().find(PromptKind::ChangeNick);
    ASSERT_NE(prompt, nullptr);
    // The prompt still holds the id of the connection removed here, so its OK finds nothing to act
    // on.
    engine.withState([&](EngineState& state) { state.connections.remove(id); });
    typeAnswer(prompt, "newnick");
    // No MessageBoxAnswerer is set up, as the prompt is expected to close without a message.
    SendMessageA(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(prompt));
}

TEST_F(PromptWindows, ChooseConnectionListsTheConnectedServers) {
    // SetUp opened the first connection; this second one gives the chooser two rows to offer.
    connect("two.example.net");
    contacts.notify.newGlobalNotify("ann");
    // The command names no connection, which is why the user has to be asked for one.
    menusOwner->run(
        MenuCommand{.connectionId = kNoConnection, .command = kCmdSendMessage, .name = "ann:1:*!*@*"});
    dialogHost.pump();
    const std::vector<HWND> found = windowsCaptioned("Choose where to send the IM from...");
    ASSERT_EQ(found.size(), 1u);
    const HWND chooser = found[0];
    EXPECT_EQ(SendDlgItemMessageA(chooser, IRC_IDC_CHOOSE_LIST, LB_GETCOUNT, 0, 0), 2);
    saveShot(chooser, "choose-connection");
    {
        MessageBoxAnswerer answerer;
        // Nothing is selected yet, so OK reports that and leaves the chooser open for the second
        // try below.
        SendMessageA(chooser, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Error: Please select a connection!"});
    }
    // Selecting by message sends no selection notification, so the OK that follows has to work
    // from the list's current selection.
    SendDlgItemMessageA(chooser, IRC_IDC_CHOOSE_LIST, LB_SETCURSEL, 0, 0);
    SendMessageA(chooser, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(chooser));
}

}  // namespace
}  // namespace irc::dialogs::testing
