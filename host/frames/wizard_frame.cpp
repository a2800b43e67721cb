/*
 * Runs a modal dialog with two steps: a page of the host's own controls, then a page the engine
 * puts into the same dialog. The two exported functions test that the engine offers the three
 * calls their wizard needs, then hand a Wizard on their own stack to the dialog procedure. Next
 * goes through enterEnginePage, Back and Finish through leaveEnginePage, and the page number moves
 * only once the engine's page has let go or come up. Finish and Cancel report to the engine before
 * the dialog ends.
 */
#include "host/frames/frames.h"
#include "host/shell/resource_ids.h"

#include "sdk/exports.h"
#include "sdk/preference_records.h"
#include "win32/unique_handle.h"

#include <commdlg.h>

#include <string>

namespace host::frames {

namespace {

constexpr COLORREF kAccent = RGB(0x1f, 0x6f, 0xd1);
/// The engine's leaving call: any type other than 1 and 4.
constexpr int kEnterPage = 1;
constexpr int kLeavePage = 2;

// Chooses between two families of engine calls, showConnectionWizard and buddyWizardShow with
// their Ok and Cancel. The code tests for connection and treats the other value as contact.
enum class WizardKind { connection, contact };

/// One open wizard: the host's first page, then the engine's.
struct Wizard {
    WizardKind kind;
    EngineModule* engine = nullptr;
    // 0 while the host's controls are up, 1 while the engine's page is.
    int page = 0;
    // Passed by address on entering and on leaving, so both calls see the same object.
    sdk::BuddyGroupLink group{nullptr, 0, "Contacts"};
    // Read from the edit field on entering and kept, so that the leaving call passes the same
    // name.
    std::string importFile;
    win32::Font title;  ///< the banner's face, while the dialog is up
};

// What disappears when the engine's page takes over. The banner and the buttons are not listed, so
// they stay in view on both pages.
constexpr int kHostControls[] = {kWizardIntro, kWizardAddContact, kWizardImport, kWizardImportFile,
                                 kWizardBrowse};

// Reads wizard.page for the Back and Next buttons, so the page must be set before this is called.
void showHostPage(HWND dialog, const Wizard& wizard, bool shown) {
    for (const int id : kHostControls) {
        // In a connection wizard the other four stay hidden even when the host page is shown.
        const bool contactOnly = id != kWizardIntro;
        ::ShowWindow(::GetDlgItem(dialog, id),
                     shown && (!contactOnly || wizard.kind == WizardKind::contact) ? SW_SHOW : SW_HIDE);
    }
    ::EnableWindow(::GetDlgItem(dialog, kWizardBack), wizard.page > 0);
    ::SetDlgItemTextA(dialog, kWizardNext, wizard.page > 0 ? "&Finish" : "&Next >");
}

// A false result leaves the user on page 0. The connection call must answer 1; the contact call's
// answer is not looked at, so there only a missing file name holds the user back.
bool enterEnginePage(HWND dialog, Wizard& wizard) {
    if (wizard.kind == WizardKind::connection) {
        return wizard.engine->exports().showConnectionWizard(kEnterPage, dialog) == 1;
    }
    char file[MAX_PATH]{};
    ::GetDlgItemTextA(dialog, kWizardImportFile, file, sizeof file);
    wizard.importFile = file;
    const bool import = ::IsDlgButtonChecked(dialog, kWizardImport) == BST_CHECKED;
    // Only an import needs a file. A name left in the field while adding one contact is passed on
    // too, but with the import flag at 0.
    if (import && wizard.importFile.empty()) {
        ::MessageBoxA(dialog, "Choose the ini file that holds the notify list.", "Add a Contact",
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    wizard.engine->exports().buddyWizardShow(1, dialog, &wizard.group, import ? 1 : 0, 0,
                                             wizard.importFile.c_str());
    return true;
}

/// False when the engine's page keeps the user on it.
bool leaveEnginePage(HWND dialog, Wizard& wizard) {
    // Here 0 means the page may be left, whereas on entering 1 means success.
    if (wizard.kind == WizardKind::connection) {
        return wizard.engine->exports().showConnectionWizard(kLeavePage, dialog) == 0;
    }
    wizard.engine->exports().buddyWizardShow(kLeavePage, dialog, &wizard.group, 0, 0,
                                             wizard.importFile.c_str());
    return true;
}

// Cancelling the file dialog leaves both the field and the radio choice as they were.
void browse(HWND dialog) {
    // The file dialog reads this buffer as its initial name, so it must start with a null
    // character.
    char file[MAX_PATH]{};
    OPENFILENAMEA choose{sizeof choose};
    choose.hwndOwner = dialog;
    // Pairs of label and pattern, ended by two nulls; the literal's own terminator is the second.
    choose.lpstrFilter = "Settings files (*.ini)\0*.ini\0All files\0*.*\0";
    choose.lpstrFile = file;
    choose.nMaxFile = sizeof file;
    choose.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (::GetOpenFileNameA(&choose)) {
        ::SetDlgItemTextA(dialog, kWizardImportFile, file);
        ::CheckRadioButton(dialog, kWizardAddContact, kWizardImport, kWizardImport);
    }
}

void drawBanner(const Wizard& wizard, const DRAWITEMSTRUCT& item) {
    const win32::Brush accent(::CreateSolidBrush(kAccent));
    ::FillRect(item.hDC, &item.rcItem, accent.get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, RGB(255, 255, 255));
    // The old font goes back into the device context before returning, so the title font is not
    // still selected when WM_DESTROY deletes it.
    HGDIOBJ old = ::SelectObject(item.hDC, wizard.title.get());
    RECT text = item.rcItem;
    text.left += 12;
    text.top += 16;
    ::DrawTextA(item.hDC, wizard.kind == WizardKind::connection ? "Connect\nto IRC" : "Add a\nContact", -1,
                &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(item.hDC, old);
}

INT_PTR CALLBACK wizardProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored it. Some messages, such as WM_SETFONT, come earlier,
    // hence the null tests below.
    auto* wizard = reinterpret_cast<Wizard*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            wizard = reinterpret_cast<Wizard*>(lParam);
            LOGFONTA font{};
            ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
                         &font);
            font.lfWeight = FW_BOLD;
            // A negative height stays negative, so the title is twice the dialog's own size: -11
            // becomes -22.
            font.lfHeight = font.lfHeight * 2;
            wizard->title.reset(::CreateFontIndirectA(&font));
            const bool connection = wizard->kind == WizardKind::connection;
            ::SetWindowTextA(dialog, connection ? "Connection Wizard" : "Contact Wizard");
            ::SetDlgItemTextA(
                dialog, kWizardIntro,
                connection
                    ? "Welcome to Velloran.\n\nThe next page sets the nickname others see you by, an "
                      "alternate for when it is taken, and what the server learns about you. Then choose a "
                      "server from File > Server Manager, or an account from File > Accounts."
                    : "Follow someone on IRC: Velloran shows when they come online.\n\nAdd one contact by "
                      "nickname, or take over the notify list of another program.");
            ::CheckRadioButton(dialog, kWizardAddContact, kWizardImport, kWizardAddContact);
            showHostPage(dialog, *wizard, true);
            return TRUE;
        }
        case WM_DRAWITEM:
            if (wizard != nullptr && wParam == kWizardBanner) {
                drawBanner(*wizard, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            return FALSE;
        case WM_COMMAND:
            if (wizard == nullptr) {
                return FALSE;
            }
            switch (LOWORD(wParam)) {
                case kWizardBrowse:
                    browse(dialog);
                    return TRUE;
                case kWizardNext:
                    // One button serves as Next on page 0 and as Finish on page 1.
                    if (wizard->page == 0) {
                        if (enterEnginePage(dialog, *wizard)) {
                            wizard->page = 1;
                            showHostPage(dialog, *wizard, false);
                        }
                        return TRUE;
                    }
                    // Finish has to leave the engine's page first; a refusal keeps the dialog open
                    // and the Ok call unmade.
                    if (!leaveEnginePage(dialog, *wizard)) {
                        return TRUE;
                    }
                    wizard->kind == WizardKind::connection ? wizard->engine->exports().connectionWizardOk()
                                                           : wizard->engine->exports().buddyWizardOk();
                    ::EndDialog(dialog, IDOK);
                    return TRUE;
                case kWizardBack:
                    if (wizard->page == 1 && leaveEnginePage(dialog, *wizard)) {
                        wizard->page = 0;
                        showHostPage(dialog, *wizard, true);
                    }
                    return TRUE;
                // Reached from either page, also by Esc, and without asking the engine's page
                // whether it may be left.
                case IDCANCEL:
                    wizard->kind == WizardKind::connection
                        ? wizard->engine->exports().connectionWizardCancel()
                        : wizard->engine->exports().buddyWizardCancel();
                    ::EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            if (wizard != nullptr) {
                wizard->title.reset();
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// Returns only after the dialog has ended, which is what lets the caller keep the Wizard on its
// stack.
void run(HINSTANCE module, HWND owner, Wizard& wizard) {
    ::DialogBoxParamA(module, MAKEINTRESOURCEA(kWizardDialog), owner, wizardProcedure,
                      reinterpret_cast<LPARAM>(&wizard));
}

}  // namespace

void showConnectionWizard(HINSTANCE module, HWND owner, EngineModule& engine) {
    Wizard wizard{WizardKind::connection, &engine};
    const EngineExports& exports = engine.exports();
    // All three are tested up front because the dialog procedure calls them without looking again.
    if (!exports.showConnectionWizard || !exports.connectionWizardOk || !exports.connectionWizardCancel) {
        ::MessageBoxA(owner, "The IRC plug-in offers no connection wizard.", "Connection Wizard",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    run(module, owner, wizard);
}

void showContactWizard(HINSTANCE module, HWND owner, EngineModule& engine) {
    Wizard wizard{WizardKind::contact, &engine};
    const EngineExports& exports = engine.exports();
    // The same test for the contact calls, before any dialog appears.
    if (!exports.buddyWizardShow || !exports.buddyWizardOk || !exports.buddyWizardCancel) {
        ::MessageBoxA(owner, "The IRC plug-in offers no contact wizard.", "Contact Wizard",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    run(module, owner, wizard);
}

}  // namespace host::frames
