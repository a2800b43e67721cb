// The Server Manager under a real window system: the tree of groups, regions and servers, the
// refusal of an empty nickname, managers that own their own pages, and the editors.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/server_manager/server_manager_dialog.h"
#include "irc/dialogs/server_manager/server_manager_ids.h"
#include "irc/dialogs/server_manager/server_rules.h"

#include <commctrl.h>

namespace irc::dialogs::testing {
namespace {

// Drives the Server Manager through its actual windows and then checks both the controls and the
// engine's state. The constructor fills the server list before a manager opens, since a manager
// shows what is stored at that time. Most fields sit on child pages, so a test first finds the
// page with pageWith() and then writes to it or sends it a command. Buttons are pressed by sending
// WM_COMMAND to the window that owns them.
class ServerManagerWindows : public EngineConversation {
protected:
    ServerManagerWindows() : managers(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine) {
        initialiseCommonControls();
        // Gives this host an address of its own, so that a test can tell from the socket which
        // server was reached.
        network.names["us.example.net"] = {0x7f000003};
        engine.withState([](EngineState& state) {
            // "Mars" is no known region, so this entry tests the Unknown branch of the tree.
            const std::pair<const char*, const char*> servers[] = {{"irc.example.net", "Europe"},
                                                                   {"us.example.net", "United States"},
                                                                   {"odd.example.net", "Mars"}};
            for (const auto& [host, region] : servers) {
                addServerFromEditor(state, ServerEditorForm{.description = std::string("Example: ") + host,
                                                            .host = host,
                                                            .country = region,
                                                            .port = "6667",
                                                            .group = "Example"});
            }
            // The nickname starts empty, so a test that connects has to fill it in first. The last
            // server decides which entry a new manager selects.
            state.settings.set(Var::Nickname, "");
            state.settings.set(Var::LastServer, "us.example.net");
        });
    }
    // Closes leftover managers while dialogHost and the engine they use are still there.
    ~ServerManagerWindows() override { managers.closeAll(); }

    // The tree copies the label into the caller's buffer, cut to 127 characters and a terminator
    // if it is longer.
    static std::string text(HWND tree, HTREEITEM at) {
        char buffer[128]{};
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = at;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    static std::string field(HWND dialog, int control) {
        char buffer[256]{};
        GetDlgItemTextA(dialog, control, buffer, sizeof buffer);
        return buffer;
    }
    /// The child dialog (page) that holds `control`.
    static HWND pageWith(HWND manager, int control) {
        // Looks at the manager's direct children. GetDlgItem() in turn searches the direct
        // children of each, so a control on the manager itself is not found this way and returns
        // null.
        for (HWND child = GetWindow(manager, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgItem(child, control) != nullptr) {
                return child;
            }
        }
        return nullptr;
    }
    /// The tree's lines, indented by depth.
    static std::vector<std::string> lines(HWND tree) {
        std::vector<std::string> found;
        // A lambda declared with auto cannot name itself, so it is passed to itself as self for
        // the recursion.
        auto walk = [&](auto& self, HTREEITEM at, int depth) -> void {
            for (; at != nullptr; at = TreeView_GetNextSibling(tree, at)) {
                found.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text(tree, at));
                self(self, TreeView_GetChild(tree, at), depth + 1);
            }
        };
        walk(walk, TreeView_GetRoot(tree), 0);
        return found;
    }

    // Declared before managers, which is given its address and must be destroyed first.
    DialogHost dialogHost;
    ServerManagers managers;
};

TEST_F(ServerManagerWindows, ShowsTheServersAsGroupRegionServerAndRefusesAnEmptyNickname) {
    const HWND manager = managers.open(nullptr);
    ASSERT_NE(manager, nullptr);
    const HWND tree = GetDlgItem(manager, IRC_IDC_SM_TREE);
    TreeView_Expand(tree, TreeView_GetRoot(tree), TVE_EXPAND);
    // The root is the group, its children are the regions, and the servers hang below those.
    for (HTREEITEM region = TreeView_GetChild(tree, TreeView_GetRoot(tree)); region;
         region = TreeView_GetNextSibling(tree, region)) {
        TreeView_Expand(tree, region, TVE_EXPAND);
    }
    EXPECT_EQ(lines(tree), (std::vector<std::string>{"Example", "  Europe", "    Example: irc.example.net",
                                                     "  United States", "    Example: us.example.net",
                                                     "  Unknown", "    Example: odd.example.net"}));
    EXPECT_EQ(field(manager, IRC_IDC_SM_SERVER), "us.example.net") << "the last server is chosen";
    // Enter in the manager therefore means connect; the id is in the low word of the reply.
    EXPECT_EQ(LOWORD(SendMessageA(manager, DM_GETDEFID, 0, 0)), IRC_IDC_SM_CONNECT);
    saveShot(manager, "server-manager");

    // The constructor stored an empty nickname already; clearing the field makes the case
    // independent of that.
    SetDlgItemTextA(pageWith(manager, IRC_IDC_PI_NICKNAME), IRC_IDC_PI_NICKNAME, "");
    // Must be in place before the command: the refusal is a modal message box, and SendMessageA()
    // does not return until it is answered.
    MessageBoxAnswerer answerer;
    SendMessageA(manager, WM_COMMAND, IRC_IDC_SM_CONNECT, 0);
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"Server connection error: Please enter a nickname!"});
    EXPECT_TRUE(IsWindow(manager)) << "the manager stays open";
}

TEST_F(ServerManagerWindows, TheIdentdPageShowsTheStoredPortAndSavingKeepsIt) {
    // Set before the manager opens, because the page is filled from the settings at that point.
    engine.withState([](EngineState& state) { state.settings.set(Var::IdentPort, "11300"); });
    const HWND manager = managers.open(nullptr);
    ASSERT_NE(manager, nullptr);
    const HWND identd = pageWith(manager, IRC_IDC_ID_ENABLE);
    ASSERT_NE(identd, nullptr);
    EXPECT_EQ(field(identd, IRC_IDC_ID_PORT), "11300");
    const HWND personal = pageWith(manager, IRC_IDC_PI_SAVE);
    SetDlgItemTextA(personal, IRC_IDC_PI_NICKNAME, "ann");
    // The button belongs to the personal page, so the command goes there and not to the manager.
    // Saving there also stores the identd page's fields, which must still hold the port loaded on
    // opening.
    SendMessageA(personal, WM_COMMAND, IRC_IDC_PI_SAVE, 0);
    engine.withState([](EngineState& state) {
        EXPECT_EQ(state.settings.stringOr(Var::IdentPort, ""), "11300");
        EXPECT_EQ(state.settings.stringOr(Var::Nickname, ""), "ann");
    });
}

TEST_F(ServerManagerWindows, EachManagerOwnsItsPagesAndClosingOneLeavesTheOther) {
    const HWND first = managers.open(nullptr);
    const HWND second = managers.open(nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two managers give two registrations; their pages are not registered themselves.
    EXPECT_EQ(dialogHost.registered.size(), 2u) << "the pages pass their keys through their manager";
    const HWND secondPersonal = pageWith(second, IRC_IDC_PI_NICKNAME);
    ASSERT_NE(secondPersonal, nullptr);
    EXPECT_NE(pageWith(first, IRC_IDC_PI_NICKNAME), secondPersonal);
    // Destroying the window directly, without a button, must still remove it from the managers'
    // list. The second manager's page has to survive, which it would not if the pages were shared.
    DestroyWindow(first);
    EXPECT_EQ(managers.windows(), std::vector<HWND>{second});
    EXPECT_TRUE(IsWindow(secondPersonal));

    // Nickname, user information and username are checked before connecting, so all three are
    // filled in.
    SetDlgItemTextA(secondPersonal, IRC_IDC_PI_NICKNAME, "ann");
    SetDlgItemTextA(secondPersonal, IRC_IDC_PI_USER_INFORMATION, "Ann");
    SetDlgItemTextA(secondPersonal, IRC_IDC_PI_USERNAME, "ann");
    SendMessageA(second, WM_COMMAND, IRC_IDC_SM_CONNECT, 0);
    // An accepted connect closes its manager, which leaves both lists empty, as the first manager
    // is gone already.
    EXPECT_TRUE(managers.windows().empty());
    EXPECT_TRUE(dialogHost.registered.empty());
    settle();
    ASSERT_FALSE(network.sockets.empty());
    socket = network.sockets.rbegin()->first;
    EXPECT_TRUE(skipTo("NICK ann"));
    // No server was picked in this test, so the address proves that the stored last server was
    // selected on opening and used.
    EXPECT_EQ(network.sockets[socket].address.address, 0x7f000003u) << "the chosen server";
}

TEST_F(ServerManagerWindows, EditRefreshesTheFieldsAndDeleteRemovesTheChosenEntry) {
    const HWND manager = managers.open(nullptr);
    ASSERT_NE(manager, nullptr);
    // The editor is modeless: SendMessageA() returns while it is still open, so the test can find
    // it by caption and fill it in.
    SendMessageA(manager, WM_COMMAND, IRC_IDC_SM_EDIT, 0);
    const std::vector<HWND> editors = windowsCaptioned("Edit Server");
    ASSERT_EQ(editors.size(), 1u);
    const HWND editor = editors.front();
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(editor, IRC_IDC_SE_PASSWORD), GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(field(editor, IRC_IDC_SE_HOST), "us.example.net");
    SetDlgItemTextA(editor, IRC_IDC_SE_PORT, "7000");
    // Changes the very name by which the entry is found, so the manager has to follow the entry
    // itself and not the old host.
    SetDlgItemTextA(editor, IRC_IDC_SE_HOST, "us2.example.net");
    saveShot(editor, "edit-server");
    SendMessageA(editor, WM_COMMAND, IRC_IDC_EDIT_OK, 0);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(field(manager, IRC_IDC_SM_SERVER), "us2.example.net");
    EXPECT_EQ(field(manager, IRC_IDC_SM_PORT), "7000");

    // Deletes the chosen entry, which is still the renamed one. Two of the three stored servers
    // remain, so the rename did not add a fourth.
    SendMessageA(manager, WM_COMMAND, IRC_IDC_SM_DELETE, 0);
    engine.withState([](EngineState& state) {
        EXPECT_EQ(state.servers.find("us2.example.net"), nullptr);
        EXPECT_NE(state.servers.find("irc.example.net"), nullptr);
        EXPECT_EQ(state.servers.entries().size(), 2u);
    });
}

TEST_F(ServerManagerWindows, AnAddedServerShowsItsOwnPerformPageAndEmptyBranchesGoWithTheirLastServer) {
    engine.withState([](EngineState& state) {
        // The selected server needs commands of its own; otherwise text left over on the page
        // could not be told from a correct empty page.
        ServerEntry* us = state.servers.find("us.example.net");
        us->perform = "JOIN #old";
        us->performFlag = 1;
    });
    const HWND manager = managers.open(nullptr, ServerManagerMode::SaveSettings);
    ASSERT_NE(manager, nullptr);
    const HWND perform = pageWith(manager, IRC_IDC_PB_COMMANDS);
    ASSERT_EQ(field(perform, IRC_IDC_PB_COMMANDS), "JOIN #old");

    SendMessageA(manager, WM_COMMAND, IRC_IDC_SM_ADD, 0);
    const std::vector<HWND> adders = windowsCaptioned("Add a server");
    ASSERT_EQ(adders.size(), 1u);
    SetDlgItemTextA(adders.front(), IRC_IDC_SE_DESCRIPTION, "Fresh: new.example.net");
    SetDlgItemTextA(adders.front(), IRC_IDC_SE_HOST, "new.example.net");
    SetDlgItemTextA(adders.front(), IRC_IDC_ADD_COUNTRY, "Canada");
    SetDlgItemTextA(adders.front(), IRC_IDC_ADD_GROUP, "Fresh");
    SendMessageA(adders.front(), WM_COMMAND, IDOK, 0);
    // Adding a server also selects it, so the manager's pages must now show the new entry's
    // values.
    EXPECT_EQ(field(manager, IRC_IDC_SM_SERVER), "new.example.net");
    EXPECT_EQ(field(perform, IRC_IDC_PB_COMMANDS), "") << "the new server has no commands yet";
    EXPECT_EQ(IsDlgButtonChecked(perform, IRC_IDC_PB_ENABLE), BST_UNCHECKED);

    const HWND personal = pageWith(manager, IRC_IDC_PI_NICKNAME);
    SetDlgItemTextA(personal, IRC_IDC_PI_NICKNAME, "ann");
    SetDlgItemTextA(personal, IRC_IDC_PI_USER_INFORMATION, "Ann");
    SetDlgItemTextA(personal, IRC_IDC_PI_USERNAME, "ann");
    // Stores the pages for the chosen server. Had the old commands stayed on the page, they would
    // now be written to the new entry.
    SendMessageA(manager, WM_COMMAND, IRC_IDC_SM_CONNECT, 0);
    engine.withState([](EngineState& state) {
        const ServerEntry* added = state.servers.find("new.example.net");
        ASSERT_NE(added, nullptr);
        // No value and an empty string both count as having no commands. The message is built only
        // on failure, when the value is known to exist, so reading it there is valid.
        EXPECT_FALSE(added->perform.has_value() && !added->perform->empty()) << *added->perform;
        EXPECT_EQ(added->performFlag, 0);
        // The server that was selected before must keep its commands, although the page was
        // emptied meanwhile.
        EXPECT_EQ(state.servers.find("us.example.net")->perform, "JOIN #old");
    });

    // A second manager: the added server moves to another group, then goes.
    const HWND second = managers.open(nullptr);
    ASSERT_NE(second, nullptr);
    const HWND tree = GetDlgItem(second, IRC_IDC_SM_TREE);
    // Walks the tree afresh on each call, since an edit or a delete can remove and create items
    // and so make earlier handles useless.
    auto expanded = [&] {
        for (HTREEITEM group = TreeView_GetRoot(tree); group; group = TreeView_GetNextSibling(tree, group)) {
            TreeView_Expand(tree, group, TVE_EXPAND);
            for (HTREEITEM region = TreeView_GetChild(tree, group); region;
                 region = TreeView_GetNextSibling(tree, region)) {
                TreeView_Expand(tree, region, TVE_EXPAND);
            }
        }
        return lines(tree);
    };
    for (HTREEITEM group = TreeView_GetRoot(tree); group; group = TreeView_GetNextSibling(tree, group)) {
        if (text(tree, group) == "Fresh") {
            // Two steps down from the group: its first region, then that region's first server.
            // Selecting the item makes the manager show that server, as the next check confirms.
            TreeView_SelectItem(tree, TreeView_GetChild(tree, TreeView_GetChild(tree, group)));
        }
    }
    ASSERT_EQ(field(second, IRC_IDC_SM_SERVER), "new.example.net");
    SendMessageA(second, WM_COMMAND, IRC_IDC_SM_EDIT, 0);
    const std::vector<HWND> editors = windowsCaptioned("Edit Server");
    ASSERT_EQ(editors.size(), 1u);
    // The group alone changes. The server therefore appears under Example with its country and its
    // description "Fresh: new.example.net" as before, and the Fresh group disappears because it
    // has no server left.
    SetDlgItemTextA(editors.front(), IRC_IDC_EDIT_GROUP, "Example");
    SendMessageA(editors.front(), WM_COMMAND, IRC_IDC_EDIT_OK, 0);
    EXPECT_EQ(expanded(), (std::vector<std::string>{"Example", "  Canada", "    Fresh: new.example.net",
                                                    "  Europe", "    Example: irc.example.net",
                                                    "  United States", "    Example: us.example.net",
                                                    "  Unknown", "    Example: odd.example.net"}));
    // The moved server must still be the chosen one, or the delete below would remove another
    // entry.
    ASSERT_EQ(field(second, IRC_IDC_SM_SERVER), "new.example.net");
    SendMessageA(second, WM_COMMAND, IRC_IDC_SM_DELETE, 0);
    // Canada held just the deleted server, so the region goes with it, while Example stays for its
    // other three.
    EXPECT_EQ(expanded(), (std::vector<std::string>{"Example", "  Europe", "    Example: irc.example.net",
                                                    "  United States", "    Example: us.example.net",
                                                    "  Unknown", "    Example: odd.example.net"}));
}

}  // namespace
}  // namespace irc::dialogs::testing
