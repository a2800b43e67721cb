// The preferences frame under a real window system: five tabs, Save Settings storing the pages,
// Cancel storing nothing, the lists page showing the selected ignore entry's type, and each page's
// header icon.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/preferences/preference_ids.h"
#include "irc/dialogs/preferences/preferences_dialog.h"
#include "irc/dialogs/server_manager/server_manager_dialog.h"

#include <commctrl.h>

#include <cstdint>

namespace irc::dialogs::testing {
namespace {

// Opens the real preferences frame on an engine prepared with known settings, two ignore entries
// and a friend, and drives it with the messages a user's input would cause. The results are read
// from the engine's state, from the contacts and from the count of saves. The constructor's
// values, BanType 3 and AutoRejoin 0, differ from what the tests enter, so a store and a cancel
// can be told apart.
class PreferencesWindows : public EngineConversation {
protected:
    PreferencesWindows()
        : environment{GetModuleHandleA(nullptr), &dialogHost},
          managers(environment, engine),
          preferences(environment, engine, &contacts, managers, [this] { ++saves; }) {
        initialiseCommonControls();
        engine.withState([](EngineState& state) {
            state.profiles.findOrAdd("irc.example.net");
            state.settings.set(Var::AutoRejoin, "0");
            state.settings.set(Var::BanType, "3");
            state.ignores.add("first!*@*", static_cast<int>(IgnoreType::Notices));
            state.ignores.add("second!*@*", static_cast<int>(IgnoreType::Ctcps));
        });
        contacts.friends.load("ann");
    }
    ~PreferencesWindows() override {
        // The preferences window holds the server managers, so it is closed before them.
        preferences.close();
        managers.closeAll();
    }

    /// The page (a child dialog of the frame) that holds `control`.
    static HWND pageWith(HWND frame, int control) {
        // Looks only at the frame's direct children, which are the pages. GetDlgItem does not
        // search deeper, so the control has to sit directly on its page. Gives null when no page
        // has it.
        for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgItem(child, control) != nullptr) {
                return child;
            }
        }
        return nullptr;
    }
    void showTab(HWND frame, int index) {
        const HWND tabs = GetDlgItem(frame, IRC_IDC_PREF_TABS);
        TabCtrl_SetCurSel(tabs, index);
        // TabCtrl_SetCurSel moves the selection without sending TCN_SELCHANGE, so the notification
        // that a real click would cause is sent by hand to make the frame switch pages.
        NMHDR change{tabs, IRC_IDC_PREF_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(frame, WM_NOTIFY, IRC_IDC_PREF_TABS, reinterpret_cast<LPARAM>(&change));
    }
    HWND open() {
        preferences.open("irc.example.net", nullptr);
        return preferences.window();
    }
    // Works whichever tab is in front, because the pages exist as soon as the frame is open. The
    // fields are the same for Save and Cancel, so only the closing button makes the difference.
    void fillTheFields(HWND frame) {
        const HWND dcc = pageWith(frame, IRC_IDC_DCC_BLOCKSIZE);
        SetDlgItemTextA(dcc, IRC_IDC_DCC_PORT_FIRST, "");
        SetDlgItemTextA(dcc, IRC_IDC_DCC_PORT_LAST, "");
        const HWND misc = pageWith(frame, IRC_IDC_MSC_KICK_MESSAGE);
        SetDlgItemTextA(misc, IRC_IDC_MSC_BAN_TYPE, "0");
        CheckDlgButton(misc, IRC_IDC_MSC_REJOIN, BST_CHECKED);
    }
    std::string setting(Var var) {
        return engine.withState([&](EngineState& state) {
            return state.settings.type(var) == VarType::String ? state.settings.stringOr(var, "")
                                                               : std::to_string(state.settings.getInt(var));
        });
    }

    DialogHost dialogHost;
    DialogEnvironment environment;
    ServerManagers managers;
    PreferencesWindow preferences;
    int saves = 0;
};

TEST_F(PreferencesWindows, SaveSettingsStoresThePagesAndHasTheFilesWritten) {
    const HWND frame = open();
    ASSERT_NE(frame, nullptr);
    char caption[128]{};
    GetWindowTextA(frame, caption, sizeof caption);
    EXPECT_STREQ(caption, "IRC - irc.example.net Preferences");
    EXPECT_EQ(TabCtrl_GetItemCount(GetDlgItem(frame, IRC_IDC_PREF_TABS)), 5);
    const char* shots[] = {"preferences-general", "preferences-connection", "preferences-dcc",
                           "preferences-lists", "preferences-miscellaneous"};
    for (int tab = 0; tab < 5; ++tab) {
        showTab(frame, tab);
        saveShot(frame, shots[tab]);
    }
    fillTheFields(frame);
    SendMessageA(frame, WM_COMMAND, IDOK, 0);
    // Saving also closes the frame, and the host must have no dialog left in its registered list.
    EXPECT_EQ(preferences.window(), nullptr);
    EXPECT_TRUE(dialogHost.registered.empty());
    // The callback that has the files written runs once for the whole save, not once for each
    // page.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(setting(Var::DccPortFirst), "1024");
    EXPECT_EQ(setting(Var::DccPortLast), "5000");
    EXPECT_EQ(setting(Var::BanType), "0");
    EXPECT_EQ(setting(Var::AutoRejoin), "1");
}

TEST_F(PreferencesWindows, CancelStoresNone) {
    const HWND frame = open();
    ASSERT_NE(frame, nullptr);
    fillTheFields(frame);
    SendMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(preferences.window(), nullptr);
    EXPECT_EQ(saves, 0);
    // These are the values set in the constructor, although the fields held "0" and a checked box
    // when Cancel was sent.
    EXPECT_EQ(setting(Var::BanType), "3");
    EXPECT_EQ(setting(Var::AutoRejoin), "0");
}

TEST_F(PreferencesWindows, TheListsPageShowsTheSelectedEntrysTypeAndChangesAtOnce) {
    const HWND frame = open();
    ASSERT_NE(frame, nullptr);
    const HWND lists = pageWith(frame, IRC_IDC_LST_IGNORES);
    const HWND ignores = GetDlgItem(lists, IRC_IDC_LST_IGNORES);
    ASSERT_EQ(SendMessageA(ignores, LB_GETCURSEL, 0, 0), 0);
    char first[64]{};
    SendMessageA(ignores, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    // The list's order is not taken for granted. The entry that came first decides which button is
    // expected, CTCPs for second!*@* and notices for first!*@*.
    const int firstType = std::string(first) == "second!*@*" ? IRC_IDC_LST_CTCPS : IRC_IDC_LST_NOTICES;
    EXPECT_EQ(IsDlgButtonChecked(lists, firstType), BST_CHECKED) << first;
    EXPECT_EQ(
        IsDlgButtonChecked(lists, firstType == IRC_IDC_LST_CTCPS ? IRC_IDC_LST_NOTICES : IRC_IDC_LST_CTCPS),
        BST_UNCHECKED);

    // CheckRadioButton only changes how the buttons look and tells the page nothing, so the click
    // is sent as a command of its own.
    CheckRadioButton(lists, IRC_IDC_LST_ALL, IRC_IDC_LST_WALLOPS, IRC_IDC_LST_WALLOPS);
    SendMessageA(lists, WM_COMMAND, MAKEWPARAM(IRC_IDC_LST_WALLOPS, BN_CLICKED), 0);
    engine.withState([&](EngineState& state) {
        // The entry already has its new type although nothing has been saved: this page writes to
        // the engine at once.
        EXPECT_TRUE(state.ignores.contains(first, static_cast<int>(IgnoreType::Wallops)));
    });

    SendMessageA(GetDlgItem(lists, IRC_IDC_LST_FRIENDS), LB_SETCURSEL, 0, 0);
    SendMessageA(lists, WM_COMMAND, IRC_IDC_LST_REMOVE_FRIEND, 0);
    SendMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(contacts.friends.find("ann"), nullptr) << "removed before Save, and Cancel keeps it removed";
}

/// The pixels of `page`'s own painting inside the square at `at` (dialog units) that are not the
/// white it was printed on.
int paintedPixels(HWND page, POINT at) {
    // An empty rectangle, since only its corner matters. MapDialogRect turns dialog units into
    // pixels by the page's font, so the position holds for any font size.
    RECT square{at.x, at.y, at.x, at.y};
    MapDialogRect(page, &square);
    constexpr int kSide = 48;
    BITMAPINFO info{};
    // 32 bits per pixel make each pixel one integer and leave no padding between rows, so the loop
    // below can run straight through the buffer. The negative height puts the top row first.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC memory = CreateCompatibleDC(nullptr);
    const HBITMAP canvas = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, canvas);
    // Everything starts white, so a pixel that is no longer white was drawn by the page.
    PatBlt(memory, 0, 0, kSide, kSide, WHITENESS);
    // Shifts the drawing so that the square's corner lands on the canvas's own corner. The rest of
    // the page falls outside the bitmap and is clipped.
    SetViewportOrgEx(memory, -square.left, -square.top, nullptr);
    // The page draws its client area into the given context, so the check does not depend on what
    // is visible on the screen.
    SendMessageA(page, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    int painted = 0;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < kSide * kSide; ++i) {
        // The top byte of a 32-bit pixel is no part of the colour, so it is masked off before the
        // comparison with white.
        painted += (pixels[i] & 0xffffff) != 0xffffff ? 1 : 0;
    }
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    return painted;
}

TEST_F(PreferencesWindows, EveryPageCarriesItsHeaderIcon) {
    const HWND frame = open();
    ASSERT_NE(frame, nullptr);
    // Each page is found by a control that belongs to it alone. The icon's corner is in dialog
    // units and differs between the first two pages and the other three.
    const struct {
        int control;
        POINT at;
    } pages[] = {{IRC_IDC_GEN_SERVER_MANAGER, {15, 17}},
                 {IRC_IDC_CON_METHOD_CONNECT, {15, 17}},
                 {IRC_IDC_DCC_BLOCKSIZE, {8, 5}},
                 {IRC_IDC_LST_IGNORES, {8, 5}},
                 {IRC_IDC_MSC_KICK_MESSAGE, {8, 5}}};
    for (const auto& page : pages) {
        const HWND shown = pageWith(frame, page.control);
        ASSERT_NE(shown, nullptr);
        // A picture, not a blot: most of the 32 by 32 square is drawn, little of its surroundings.
        EXPECT_GT(paintedPixels(shown, page.at), 300) << page.control;
        // The canvas is 48 by 48, or 2304 pixels, and the icon may fill 1024 of them at most. A
        // count above that means something other than the icon was painted there.
        EXPECT_LT(paintedPixels(shown, page.at), 32 * 32 + 1) << page.control;
    }
}

}  // namespace
}  // namespace irc::dialogs::testing
