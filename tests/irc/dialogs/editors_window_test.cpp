// The list editors in windows: a nick looked up on the server fills the mask, an ignored nick gets
// its mask form, and a friend's access letters stay with the channel they were ticked on.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/editors/editor_ids.h"
#include "irc/dialogs/editors/list_editors.h"

namespace irc::dialogs::testing {
namespace {

// Runs the list editors on a live engine, with the fixture standing between them as the receiver
// of lookup answers. A lookup goes from a dialog to the server as WHOIS; the answer comes back
// through the engine to editorLookupAnswered, which hands it to the editors to fill in the dialog.
// The engine keeps a plain pointer to the fixture, set on construction and cleared on destruction.
// Other results are read from the engine's ignore and friend lists.
class EditorWindows : public EngineConversation, public EditorLookupSink {
protected:
    EditorWindows() : editors(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine) {
        initialiseCommonControls();
        engine.withState([this](EngineState& state) { state.editorLookups = this; });
    }
    // The engine belongs to the base class and outlives this part of the object, so its pointer
    // has to be cleared here or it would dangle.
    ~EditorWindows() override {
        editors.closeAll();
        engine.withState([](EngineState& state) { state.editorLookups = nullptr; });
    }
    void editorLookupAnswered(const EditorLookupAnswer& answer) override { editors.lookupAnswered(answer); }

    DialogHost dialogHost;
    ListEditors editors;
    // Collects the lines that the ignore dialog passes to its callback.
    std::vector<std::string> added;
};

TEST_F(EditorWindows, ALookupFillsTheMaskAndAnIgnoredNickGetsItsMaskForm) {
    connect();
    editors.openAddIgnore(nullptr, [this](const std::string& line) { added.push_back(line); });
    const HWND dialog = editors.window(IRC_IDD_ADD_IGNORE);
    ASSERT_NE(dialog, nullptr);
    // An empty field is refused with a message box, answered here.
    {
        MessageBoxAnswerer answerer;
        SendMessageA(dialog, WM_COMMAND, IRC_IDC_AI_LOOKUP, 0);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Error: Please enter a mask/nickname!"});
    }
    SetDlgItemTextA(dialog, IRC_IDC_AI_MASK, "ann");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_AI_LOOKUP, 0);
    expect("WHOIS ann");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_AI_STATUS)), "Looking up nickname...");
    send(":hub 311 vellouser ann ~ann a.b.example.com * :Ann");
    send(":hub 318 vellouser ann :End of WHOIS");
    // The status does not change within the sends above, so messages are pumped until it does, for
    // at most 1000 rounds with a 5 ms sleep in each.
    ASSERT_TRUE(dialogHost.pumpUntil(
        [&] { return textOf(GetDlgItem(dialog, IRC_IDC_AI_STATUS)) == "Name resolved."; }));
    // The user "~ann" becomes "*ann", which matches with or without the tilde, and the host
    // a.b.example.com is cut to "*.example.com". The nick is left open, so the mask still fits
    // after a nick change.
    EXPECT_EQ(textOf(GetDlgItem(dialog, IRC_IDC_AI_MASK)), "*!*ann@*.example.com");
    saveShot(dialog, "add-ignore");

    // A bare nick typed over the looked-up mask is completed on OK: "joe" becomes "joe!*@*". The
    // callback and the engine's ignore list must both get that finished form.
    SetDlgItemTextA(dialog, IRC_IDC_AI_MASK, "joe");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(editors.window(IRC_IDD_ADD_IGNORE), nullptr);
    EXPECT_EQ(added, std::vector<std::string>{"joe!*@*"});
    EXPECT_TRUE(
        engine.withState([](EngineState& state) { return state.ignores.find("joe!*@*") != nullptr; }));
}

TEST_F(EditorWindows, AFriendsLettersStayWithTheirChannel) {
    // Both channels start with no access letters, so any letter found later was ticked in this
    // test.
    engine.withState([](EngineState& state) {
        Friend& ann = state.book.friends.load("ann");
        ann.channels.push_back(FriendChannel{"#a", 0});
        ann.channels.push_back(FriendChannel{"#b", 0});
    });
    editors.openEditFriend("ann");
    const HWND dialog = editors.window(IRC_IDD_EDIT_FRIEND);
    ASSERT_NE(dialog, nullptr);
    const HWND channels = GetDlgItem(dialog, IRC_IDC_EF_CHANNELS);
    // Selecting an entry by message does not make a combo box notify its parent, so the selection
    // change is sent by hand. Without it the dialog would not learn that the channel has changed.
    const auto choose = [&](const char* name) {
        SendMessageA(channels, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IRC_IDC_EF_CHANNELS, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(channels));
    };
    choose("#a");
    CheckDlgButton(dialog, IRC_IDC_EF_AUTO_OP, BST_CHECKED);
    // Leaving #a has to store its ticks before those of #b are shown; otherwise the box would stay
    // ticked here or come back empty on the return to #a.
    choose("#b");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IRC_IDC_EF_AUTO_OP), BST_UNCHECKED);
    choose("#a");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IRC_IDC_EF_AUTO_OP), BST_CHECKED) << "kept on the channel left";
    saveShot(dialog, "edit-friend");
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_EF_OK, 0);
    // Access was 0 and only the auto-op box was ticked, so 1 is the value of that letter. It is
    // read from the engine after OK, which shows that the edit reached the stored friend.
    EXPECT_EQ(engine.withState(
                  [](EngineState& state) { return state.book.friends.find("ann")->channel("#a")->access; }),
              1u);

    // A channel added twice keeps the letters it has.
    editors.openEditFriend("ann");
    const HWND again = editors.window(IRC_IDD_EDIT_FRIEND);
    SendMessageA(again, WM_COMMAND, IRC_IDC_EF_ADD_CHANNEL, 0);
    const HWND add = editors.window(IRC_IDD_ADD_FRIEND_CHANNEL);
    ASSERT_NE(add, nullptr);
    SetDlgItemTextA(add, IRC_IDC_FC_CHANNEL, "#a");
    {
        MessageBoxAnswerer answerer;
        SendMessageA(add, WM_COMMAND, IRC_IDC_FC_OK, 0);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Error: Channel already exists!"});
    }
    // Only #a has the letter, so a ticked box means that the editor still shows #a and that the
    // refused addition did not reset it.
    EXPECT_EQ(IsDlgButtonChecked(again, IRC_IDC_EF_AUTO_OP), BST_CHECKED);
}

TEST_F(EditorWindows, TheOptionsHelpOpensInFrontOfItsFriendEditorAndGoesWithIt) {
    // Loading a nick that is not in the list yet creates its entry, which gives the editor a
    // friend to open.
    engine.withState([](EngineState& state) { state.book.friends.load("ann"); });
    editors.openEditFriend("ann");
    const HWND dialog = editors.window(IRC_IDD_EDIT_FRIEND);
    ASSERT_NE(dialog, nullptr);
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_EF_EXPLAIN, 0);
    const std::vector<HWND> helps = windowsCaptioned("Help");
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(GetWindow(helps.front(), GW_OWNER), dialog) << "an owned window is never behind its owner";
    // Windows destroys owned windows together with their owner, so closing the editor must take
    // the help with it.
    SendMessageA(dialog, WM_COMMAND, IRC_IDC_EF_OK, 0);
    EXPECT_FALSE(IsWindow(helps.front()));
}

}  // namespace
}  // namespace irc::dialogs::testing
