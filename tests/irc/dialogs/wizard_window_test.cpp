// The wizard pages inside a stand-in for the host's wizard: the Configure IRC page refusing to be
// left half filled, the import result of a file that cannot be read, and a buddy made with a mask
// typed into "Add Hostmask" and confirmed with Enter through the host's dialog messages.

#include "dialog_conversation.h"
#include "dialog_window_host.h"

#include "irc/dialogs/wizards/wizard_ids.h"
#include "irc/dialogs/wizards/wizard_pages.h"

namespace irc::dialogs::testing {
namespace {

// Members are built in declaration order, so dialogHost exists before pages takes its address. The
// callback writes to imported, which is built after pages, so it may run only once construction is
// over.
class WizardWindows : public EngineConversation {
protected:
    WizardWindows()
        : wizard(CreateWindowExA(0, "STATIC", "Wizard", WS_POPUP | WS_VISIBLE, 0, 0, 500, 360, nullptr,
                                 nullptr, nullptr, nullptr)),
          pages(DialogEnvironment{GetModuleHandleA(nullptr), &dialogHost}, engine,
                [this](const char* file) { imported.emplace_back(file); }) {
        initialiseCommonControls();
    }
    // DestroyWindow takes child windows with it, so the pages are closed first, while their
    // handles still name live windows.
    ~WizardWindows() override {
        pages.closeAll();
        DestroyWindow(wizard);
    }

    int setting(Var var) {
        return engine.withState([&](EngineState& state) { return state.settings.getInt(var); });
    }

    DialogHost dialogHost;
    HWND wizard;
    WizardPages pages;
    std::vector<std::string> imported;
};

TEST_F(WizardWindows, TheConfigurePageWithOnlyANicknameStaysUntilTheAlternateIsGiven) {
    // The setting starts at 1 so that a store from a page that was never created would show up as
    // a change.
    engine.withState([](EngineState& state) { state.settings.set(Var::IdentServer, "1"); });
    EXPECT_EQ(pages.connectionWizardOk(), 0);
    EXPECT_EQ(setting(Var::IdentServer), 1) << "without a page nothing is stored";

    EXPECT_EQ(pages.showConnectionWizard(1, wizard), 1);
    const HWND page = pages.configurePage();
    ASSERT_NE(page, nullptr);
    SetDlgItemTextA(page, IRC_IDC_CI_NICKNAME, "ann");
    {
        // The answerer must exist before the call: a message box is modal and would otherwise hold
        // the test until somebody clicked it.
        MessageBoxAnswerer answerer;
        EXPECT_EQ(pages.showConnectionWizard(2, wizard), 1);
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Error: Please supply an alternate nickname!"});
    }
    // The call returned 1 for showing and for the refused leave alike, so the page's visibility is
    // what proves that it stayed.
    EXPECT_TRUE(IsWindowVisible(page));
    saveShot(wizard, "wizard-configure-irc");
}

TEST_F(WizardWindows, ImportingAFileThatCannotBeReadShowsTheErrorText) {
    pages.buddyWizardShow(1, wizard, nullptr, 1, "no-such-folder\\missing.ini");
    const HWND page = pages.buddyPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IRC_IDC_IR_DONE)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IRC_IDC_IR_FAILED)));
    EXPECT_TRUE(imported.empty());
}

TEST_F(WizardWindows, EnterInAddHostmaskAddsTheMaskAndAddBuddyKeepsIt) {
    pages.buddyWizardShow(1, wizard, nullptr, 0, nullptr);
    const HWND page = pages.buddyPage();
    ASSERT_NE(page, nullptr);
    const HWND masks = GetDlgItem(page, IRC_IDC_AB_MASKS);
    // The wParam holds the control id with a zero notification code, which is what a button click
    // sends. The call returns while the prompt is still open, so the prompt can be searched for
    // next.
    SendMessageA(page, WM_COMMAND, IRC_IDC_AB_ADD, 0);
    const std::vector<HWND> prompts = windowsCaptioned("Add Hostmask");
    ASSERT_EQ(prompts.size(), 1u);
    const HWND prompt = prompts.front();
    EXPECT_EQ(std::count(dialogHost.registered.begin(), dialogHost.registered.end(), prompt), 1)
        << "the host passes the prompt its keys";
    const HWND field = GetDlgItem(prompt, IRC_IDC_AH_MASK);
    EXPECT_EQ(GetFocus(), field);
    SetWindowTextA(field, "*!*ann@*.example.com");
    saveShot(prompt, "wizard-add-hostmask");
    // The key goes through the host's dialog handling, so messages have to be pumped before the
    // prompt can disappear.
    dialogHost.press(field, VK_RETURN);
    EXPECT_TRUE(dialogHost.pumpUntil([&] { return IsWindow(prompt) == FALSE; })) << "Enter is OK";
    ASSERT_EQ(SendMessageA(masks, LB_GETCOUNT, 0, 0), 1);
    char mask[64]{};
    // LB_GETTEXT takes no buffer length, so the buffer must be large enough beforehand: the mask
    // needs 20 characters and a terminator, and there are 64.
    SendMessageA(masks, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(mask));
    EXPECT_STREQ(mask, "*!*ann@*.example.com");

    SetDlgItemTextA(page, IRC_IDC_AB_NAME, "ann");
    SendMessageA(page, WM_COMMAND, IRC_IDC_AB_ADD_BUDDY, 0);
    engine.withState([](EngineState& state) {
        const GlobalNotifyEntry* buddy = state.book.notify.findGlobalNotify("ann");
        // A failed ASSERT inside the lambda leaves just the lambda, but it still keeps the next
        // line from reading through a null pointer.
        ASSERT_NE(buddy, nullptr);
        EXPECT_EQ(buddy->masks, std::vector<std::string>{"*!*ann@*.example.com"});
    });
    EXPECT_EQ(textOf(GetDlgItem(page, IRC_IDC_AB_NAME)), "") << "ready for the next buddy";
}

}  // namespace
}  // namespace irc::dialogs::testing
