// List Channels on a connected server: the LIST line, rows arriving in batches with the caption's
// count, the refused close while a list runs, joining by double-click, and reading the list file
// back on the reader thread.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/channel_list/channel_list_dialog.h"
#include "irc/dialogs/channel_list/channel_list_ids.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>

namespace irc::dialogs::testing {
namespace {

// Runs the real dialog against an engine with simulated server traffic. The window uses
// dialogHost, so it must stay declared after it: members are built in this order and destroyed in
// reverse.
class ChannelListWindows : public EngineConversation {
protected:
    ChannelListWindows()
        : dir(std::filesystem::temp_directory_path() /
              ("velloran-lists-" + std::to_string(GetCurrentProcessId()))),
          window(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine,
                 [this] { return dir.string() + "\\"; }) {
        initialiseCommonControls();
        std::filesystem::create_directories(dir);
    }
    ~ChannelListWindows() override {
        // The window goes first, so that it is closed before its directory is removed and while
        // the engine is still there to let go of the feed.
        window.close();
        std::filesystem::remove_all(dir);
    }

    // Sends the notification a list view gives its parent on a double-click, so no mouse input is
    // needed. SendMessageA returns after the dialog has handled it, so the local structure lives
    // long enough.
    void doubleClick(HWND dialog, int row) {
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = GetDlgItem(dialog, IRC_IDC_CL_CHANNELS);
        click.hdr.idFrom = IRC_IDC_CL_CHANNELS;
        click.hdr.code = NM_DBLCLK;
        click.iItem = row;
        SendMessageA(dialog, WM_NOTIFY, IRC_IDC_CL_CHANNELS, reinterpret_cast<LPARAM>(&click));
        settle(2);
    }

    std::filesystem::path dir;
    DialogHost dialogHost;
    ChannelListWindow window;
};

TEST_F(ChannelListWindows, FetchesJoinsAndReadsTheListBack) {
    const int id = connect();
    window.open();
    const HWND dialog = window.window();
    ASSERT_NE(dialog, nullptr);
    window.open();
    EXPECT_EQ(window.window(), dialog) << "one at a time";
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_FILE)), "irc.example.net-list.txt");

    // A command with just the control's id in wParam is the same as a click on the button, because
    // BN_CLICKED is 0.
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_GET, 0);
    expect("LIST >0 <9999 ");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_STATUS)), "Getting list from server...");
    // IDCANCEL is what the Escape key sends to a dialog. The refusal matters because the replies
    // are still on their way.
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(window.window(), dialog) << "a running list keeps the window";

    send(":hub 322 vellouser #a 3 :first");
    send(":hub 322 vellouser #b 12 :second");
    send(":hub 322 vellouser #c 7 :third");
    send(":hub 323 vellouser :End of /LIST");
    const std::string caption = "irc.example.net{" + std::to_string(id) + "}, [3] channels.";
    // The rows reach the window through its message loop, so the caption is waited for rather than
    // read at once. The assertion prints the caption actually found.
    ASSERT_TRUE(dialogHost.pumpUntil([&] { return textOf(dialog) == caption; })) << textOf(dialog);
    EXPECT_TRUE(dialogHost.pumpUntil(
        [&] { return textOf(GetDlgItem(dialog, IRC_IDC_CL_STATUS)) == "List complete."; }));
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_GET)), "Get list!");
    EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, IRC_IDC_CL_CHANNELS)), 3);
    char cell[64]{};
    // Both indexes count from 0, so this is the user count of #b, the second row.
    ListView_GetItemText(GetDlgItem(dialog, IRC_IDC_CL_CHANNELS), 1, 1, cell, sizeof cell);
    EXPECT_STREQ(cell, "12");
    saveShot(dialog, "channel-list");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_HELP, 0);
    const std::vector<HWND> helps = windowsCaptioned("List help");
    ASSERT_EQ(helps.size(), 1u);
    saveShot(helps.front(), "list-help");
    SendMessageA(helps.front(), WM_COMMAND, IDOK, 0);

    doubleClick(dialog, 1);
    expect("JOIN #b");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_STATUS)), "Joining channel #b.");

    // The filter also applies to a list read from the file that the fetch above has just written:
    // #a with 3 users drops out, leaving #b and #c. Row 0 is therefore #b, which the double-click
    // below depends on.
    SetDlgItemTextA(dialog, IRC_IDC_CL_MINIMUM, "5");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_READ, 0);
    ASSERT_TRUE(dialogHost.pumpUntil([&] {
        return textOf(dialog) == "File read: irc.example.net, [2] channels.";
    })) << textOf(dialog);
    // The caption can change before the reader is done, so the test waits for Close to be enabled
    // before it goes on and presses it.
    EXPECT_TRUE(dialogHost.pumpUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }));
    doubleClick(dialog, 0);
    // With one connection the channel of the file is joined there.
    expect("JOIN #b");

    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(window.window(), nullptr);
    // A closed dialog must also have been taken off the host's list of dialogs.
    EXPECT_TRUE(dialogHost.registered.empty());
}

TEST_F(ChannelListWindows, AFileReadWithTwoConnectionsAsksWhichServer) {
    // The temporary stream is destroyed at the end of this statement, so the file is written out
    // and closed before the dialog reads it. Its first line names the server the list came from.
    std::ofstream(dir / "saved-list.txt", std::ios::binary) << "old.example.net\r\n#kept 4 topic\r\n";
    connect();
    // The next connect changes the current socket, so the first one is kept to check later what
    // was sent on it.
    const SocketId first = socket;
    connect("two.example.net");
    window.open();
    const HWND dialog = window.window();
    ASSERT_NE(dialog, nullptr);
    // Both servers, in the engine's order: the connection opened last comes first and is chosen.
    const HWND box = GetDlgItem(dialog, IRC_IDC_CL_SERVER);
    ASSERT_EQ(SendMessageA(box, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(textOf(box), "two.example.net");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_FILE)), "two.example.net-list.txt");
    SetDlgItemTextA(dialog, IRC_IDC_CL_FILE, "saved-list.txt");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_READ, 0);
    ASSERT_TRUE(dialogHost.pumpUntil([&] {
        return textOf(dialog) == "File read: old.example.net, [1] channels.";
    })) << textOf(dialog);
    // The list comes from old.example.net, which is neither of the two connections, so the dialog
    // cannot tell where to join and has to ask.
    doubleClick(dialog, 0);
    const HWND which = window.whichServerWindow();
    ASSERT_NE(which, nullptr);
    EXPECT_EQ(textOf(GetDlgItem(which, IRC_IDC_WS_CHANNEL)), "#kept");
    const HWND servers = GetDlgItem(which, IRC_IDC_WS_SERVER);
    ASSERT_EQ(SendMessageA(servers, CB_GETCOUNT, 0, 0), 2);
    // Starting from -1 searches the whole box. Choosing the server that is not preselected shows
    // that the answer is really used.
    SendMessageA(servers, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>("irc.example.net"));
    SendMessageA(which, WM_COMMAND, IDOK, 0);
    settle(2);
    EXPECT_EQ(window.whichServerWindow(), nullptr);
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_STATUS)), "Joining channel #kept.");
    // Goes back to the first connection and reads what was sent there from the start, because the
    // JOIN follows the lines of its login.
    socket = first;
    read = 0;
    EXPECT_TRUE(skipTo("JOIN #kept"));
}

TEST_F(ChannelListWindows, ClosingDuringAListStopsTheFeed) {
    connect();
    window.open();
    const HWND dialog = window.window();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_GET, 0);
    expect("LIST >0 <9999 ");
    window.close();
    EXPECT_EQ(window.window(), nullptr);
    // The feed must have let go of the window by now, as the replies below still arrive for a list
    // nobody shows.
    EXPECT_FALSE(engine.withState([](EngineState& state) { return state.channelList.attached(); }));
    send(":hub 322 vellouser #a 3 :nobody looks");
    send(":hub 323 vellouser :End of /LIST");
    // Handles any message still queued for the closed window; the test passes if nothing goes
    // wrong in doing so.
    dialogHost.pump();
}

TEST_F(ChannelListWindows, ABahamutServerStopsTheListOnRequestAndTheDialogThenCloses) {
    connect();
    // The server's software is named in its 004 reply, so this has to arrive before the dialog
    // asks for the list. It is what turns the button into "Stop list" below.
    send(":hub.example.net 004 vellouser hub.example.net bahamut-1.8.9 aiow biklmnopstv");
    window.open();
    const HWND dialog = window.window();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_GET, 0);
    expect("LIST >0 <9999 ");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_GET)), "Stop list");
    send(":hub 322 vellouser #a 3 :first");

    // The same button now stops the list, which is done by sending LIST without arguments.
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_GET, 0);
    expect("LIST");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_CL_STATUS)), "Aborting list...");
    // While the end is awaited, another press must not send LIST again, as that could start a new
    // list.
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_CL_GET, 0);
    expectNothing();
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(window.window(), dialog) << "Escape waits for the list's end";
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(window.window(), nullptr) << "Close gives up an aborted list";
    EXPECT_FALSE(engine.withState([](EngineState& state) { return state.channelList.attached(); }));
    // The end arrives after the window has gone and must find no one to tell.
    send(":hub 323 vellouser :End of /LIST");
    dialogHost.pump();
}

}  // namespace
}  // namespace irc::dialogs::testing
