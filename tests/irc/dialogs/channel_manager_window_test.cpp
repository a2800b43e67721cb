// The Channel Manager window on a joined channel: what an operator's OK sends, its checks, the
// ban list, and a plain member's read-only form.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/channel_manager/channel_manager_ids.h"
#include "irc/dialogs/win32_dialog_port.h"

#include <commctrl.h>

namespace irc::dialogs::testing {
namespace {

// Drives the real dialog against a scripted server: SetUp joins #test and feeds in its modes and
// two bans, and open() reaches the window through the menu command. Tests then send the dialog the
// commands its buttons would, and look at both its controls and the lines written to the socket.
// The read mark separates lines already dealt with from new ones, so it must be moved past the
// join traffic before a test expects anything.
class ChannelManagerWindows : public EngineConversation {
protected:
    ChannelManagerWindows() : port(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine) {
        initialiseCommonControls();
        useMenus(port);
    }
    void SetUp() override {
        id = connect();
        join("#test", {"~b host.example.com hub bob H :0 Bob"});
        send(":hub 324 vellouser #test +tn");
        send(":hub 367 vellouser #test *!*@bad.example.com ann 741484148");
        send(":hub 367 vellouser #test *!*@worse.example.com");
        read = network.sockets[socket].sent.size();
    }
    // The window is closed while the port and the dialog host still exist, since members are
    // destroyed only after this body has run.
    ~ChannelManagerWindows() override { port.channelManager().close(); }

    HWND open() {
        choose(id, kCmdChannelManager, "#test");
        dialogHost.pump();
        return port.channelManager().window();
    }
    void check(HWND dialog, int control) { CheckDlgButton(dialog, control, BST_CHECKED); }

    DialogHost dialogHost;
    Win32DialogPort port;
    int id = 0;
};

TEST_F(ChannelManagerWindows, AnOperatorChangesModesAndRemovesBans) {
    send(":ChanServ!s@services. MODE #test +o vellouser");
    // Skips whatever the engine wrote on becoming operator, so that expectNothing below judges the
    // dialog alone.
    read = network.sockets[socket].sent.size();
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(open(), dialog) << "one at a time";
    EXPECT_EQ(IsDlgButtonChecked(dialog, IRC_IDC_CM_TOPIC_LOCK), BST_CHECKED);
    const HWND entries = GetDlgItem(dialog, IRC_IDC_CM_ENTRIES);
    ASSERT_EQ(ListView_GetItemCount(entries), 2);
    char cell[128]{};
    // Row 0 is the ban that arrived last, the one without setter or time; the removal below
    // confirms this order.
    ListView_GetItemText(entries, 0, 2, cell, sizeof cell);
    EXPECT_STREQ(cell, "") << "a ban without a time shows no date";
    saveShot(dialog, "channel-manager");

    check(dialog, IRC_IDC_CM_KEYED);
    {
        // The message box keeps SendMessageA from returning until it is answered, so the answerer
        // has to exist first. The doubled "Error: " is the box's caption followed by a text that
        // starts with the same word.
        MessageBoxAnswerer answerer;
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Error: Error: Key value required!"});
    }
    expectNothing();
    // The refused OK left the dialog open; with this box still ticked, the next OK would be
    // refused too.
    CheckDlgButton(dialog, IRC_IDC_CM_KEYED, BST_UNCHECKED);

    ListView_SetItemState(entries, 0, LVIS_SELECTED, LVIS_SELECTED);
    // Removing a ban sends its line at once, without waiting for OK, and the row goes before the
    // server has confirmed anything.
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CM_REMOVE, 0);
    expect("MODE #test -b *!*@worse.example.com");
    EXPECT_EQ(ListView_GetItemCount(entries), 1);

    check(dialog, IRC_IDC_CM_MODERATED);
    check(dialog, IRC_IDC_CM_LIMITED);
    SetDlgItemTextA(dialog, IRC_IDC_CM_LIMIT, "20");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    // The stored n and t are unchanged and therefore not repeated.
    expect("MODE #test +l 20 +m");
    EXPECT_EQ(port.channelManager().window(), nullptr);
    EXPECT_TRUE(dialogHost.registered.empty());
}

// SetUp sets the topic lock and nobody gives vellouser operator status, so the modes, the bans and
// the topic are all closed to changes. OK then just closes the window.
TEST_F(ChannelManagerWindows, APlainMemberOfATopicLockedChannelChangesNothing) {
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IRC_IDC_CM_MODERATED)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IRC_IDC_CM_REMOVE)));
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, IRC_IDC_CM_TOPIC), GWL_STYLE) & ES_READONLY);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    expectNothing();
    EXPECT_EQ(port.channelManager().window(), nullptr);
}

}  // namespace
}  // namespace irc::dialogs::testing
