/*
 * Builds the link dialog in memory, runs it modally and passes the two fields to the caller's
 * callback. The callback's address travels through the dialog's creation parameter into its user
 * data, where the button handling picks it up. The fields can also be filled by a synchronous DDE
 * request to the browser, whose answer is split into address and title. Each such request sets up
 * and tears down its own DDE instance, so nothing is kept between presses.
 */
#include "richtext/control/hyperlink_dialog.h"

#include <ddeml.h>
#include <shellapi.h>

#include <array>

#include "richtext/control/dialog_template.h"

namespace richtext {
namespace {

enum HyperlinkControl : WORD {
    // Taking the standard IDs lets Enter and Escape work as these two buttons, since the dialog
    // manager sends IDOK and IDCANCEL for them.
    kSendUrl = IDOK,
    kCancel = IDCANCEL,
    kUseCurrent = 1151,
    kLaunch = 1152,
    kAddress = 1153,
    kText = 1154,
};
constexpr int kFieldLength = 1024;
constexpr DWORD kBrowserTimeoutMs = 1000;

DialogTemplate hyperlinkTemplate() {
    // Items are created in the order they are added, which is also the Tab order: address, text,
    // then the four buttons from left to right.
    DialogTemplate dialog("Send Hyperlink", 250, 72,
                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_3DLOOK | DS_CENTER);
    dialog.addItem(DialogItemClass::Static, 0xFFFF, "Hyperlink URL:", 7, 9, 56, 8, SS_LEFT);
    dialog.addItem(DialogItemClass::Edit, kAddress, "", 66, 7, 177, 13,
                   ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Static, 0xFFFF, "Hyperlink Text:", 7, 29, 56, 8, SS_LEFT);
    dialog.addItem(DialogItemClass::Edit, kText, "", 66, 27, 177, 13,
                   ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, kUseCurrent, "Use Current", 7, 50, 56, 16,
                   BS_PUSHBUTTON | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, kLaunch, "Launch", 67, 50, 50, 16, BS_PUSHBUTTON | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, kSendUrl, "Send URL", 135, 50, 52, 16,
                   BS_DEFPUSHBUTTON | WS_TABSTOP);
    dialog.addItem(DialogItemClass::Button, kCancel, "Cancel", 191, 50, 52, 16, BS_PUSHBUTTON | WS_TABSTOP);
    return dialog;
}

std::string fieldText(HWND dialog, int id) {
    // Zero-filled, so a failed read yields an empty string. A longer text is cut to 1023
    // characters plus the terminator, the same length the edit controls accept from typing.
    std::array<char, kFieldLength> buffer{};
    ::GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

INT_PTR CALLBACK hyperlinkProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        ::SendDlgItemMessageA(dialog, kAddress, EM_LIMITTEXT, kFieldLength - 1, 0);
        ::SendDlgItemMessageA(dialog, kText, EM_LIMITTEXT, kFieldLength - 1, 0);
        // TRUE lets the dialog manager put the focus on the first tab stop, the address field.
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    // Points at the caller's function object, which outlives the dialog because
    // showHyperlinkDialog() doesn't return before it closes. The pointer is null until
    // WM_INITDIALOG has stored it.
    const auto* send = reinterpret_cast<const SendLink*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (LOWORD(wParam)) {
        case kSendUrl: {
            const std::string address = fieldText(dialog, kAddress);
            const std::string text = fieldText(dialog, kText);
            if (address.empty() || text.empty()) {
                ::MessageBoxA(dialog, "You must enter both the Hyperlink URL and the Hyperlink Text",
                              "Velloran error: Missing fields", MB_OK | MB_ICONERROR);
                return TRUE;
            }
            ::EndDialog(dialog, 1);
            // EndDialog only marks the dialog for closing, so the callback runs before
            // showHyperlinkDialog() returns. The strings were read beforehand and don't depend on
            // the controls any more.
            if (send != nullptr && *send) {
                (*send)(address, text);
            }
            return TRUE;
        }
        case kCancel:
            ::EndDialog(dialog, 0);
            return TRUE;
        case kUseCurrent: {
            const BrowserPage page = getBrowserUrl();
            // Each field is replaced only when the browser supplied something for it, so a missing
            // answer leaves what the user typed.
            if (!page.address.empty()) {
                ::SetDlgItemTextA(dialog, kAddress, page.address.c_str());
            }
            if (!page.title.empty()) {
                ::SetDlgItemTextA(dialog, kText, page.title.c_str());
            }
            return TRUE;
        }
        case kLaunch:
            if (const std::string address = fieldText(dialog, kAddress); !address.empty()) {
                ::ShellExecuteA(dialog, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
            }
            return TRUE;
        default:
            // Notifications from the edit controls arrive here as WM_COMMAND too and are left to
            // default handling.
            return FALSE;
    }
}

HDDEDATA CALLBACK ddeCallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return type == XTYP_ADVDATA ? reinterpret_cast<HDDEDATA>(DDE_FACK) : nullptr;
}

}  // namespace

bool showHyperlinkDialog(HWND owner, HINSTANCE instance, const SendLink& send) {
    DialogTemplate dialogTemplate = hyperlinkTemplate();
    // Only a completed "Send URL" ends with 1: cancelling gives 0, and a dialog that can't be
    // created gives 0 or -1.
    return ::DialogBoxIndirectParamA(instance, dialogTemplate.get(), owner, hyperlinkProc,
                                     reinterpret_cast<LPARAM>(&send)) == 1;
}

BrowserPage parseBrowserAnswer(std::string_view answer) {
    BrowserPage page;
    if (answer.size() < 2) {
        return page;
    }
    // Drops the outer quotes by position, then splits at the first comma and drops the quote on
    // either side of it. For "ab","cd" the inner part is ab","cd, which splits into ab" and "cd
    // and ends as ab and cd. An answer shorter than two characters or without a comma leaves both
    // fields empty.
    const std::string_view inner = answer.substr(1, answer.size() - 2);
    const std::size_t comma = inner.find(',');
    if (comma == std::string_view::npos) {
        return page;
    }
    const std::string_view address = inner.substr(0, comma);
    const std::string_view title = inner.substr(comma + 1);
    page.address = address.empty() ? std::string() : std::string(address.substr(0, address.size() - 1));
    page.title = title.empty() ? std::string() : std::string(title.substr(1));
    return page;
}

BrowserPage getBrowserUrl() {
    BrowserPage page;
    // Must be 0 on entry: that asks DdeInitialize for a new instance rather than a change to an
    // existing one.
    DWORD instance = 0;
    if (::DdeInitializeA(&instance, ddeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        return page;
    }
    const HSZ service = ::DdeCreateStringHandleA(instance, "IEXPLORE", CP_WINANSI);
    const HSZ topic = ::DdeCreateStringHandleA(instance, "WWW_GetWindowInfo", CP_WINANSI);
    const HSZ item = ::DdeCreateStringHandleA(instance, "-1", CP_WINANSI);
    if (const HCONV conversation = ::DdeConnect(instance, service, topic, nullptr)) {
        if (const HDDEDATA data = ::DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT,
                                                         XTYP_REQUEST, kBrowserTimeoutMs, nullptr)) {
            // With no buffer DdeGetData only reports the size, and the second call copies the
            // data.
            const DWORD size = ::DdeGetData(data, nullptr, 0, 0);
            std::string answer(size, '\0');
            ::DdeGetData(data, reinterpret_cast<LPBYTE>(answer.data()), size, 0);
            // CF_TEXT data is null-terminated and may run on past the terminator, so the string is
            // cut there. Otherwise the parser would take a null for the closing quote.
            answer.resize(answer.find('\0') == std::string::npos ? answer.size() : answer.find('\0'));
            page = parseBrowserAnswer(answer);
            ::DdeFreeDataHandle(data);
        }
        ::DdeDisconnect(conversation);
    }
    // Handles are released before DdeUninitialize, as they belong to this instance. This point is
    // reached whether or not the browser answered.
    for (const HSZ handle : {service, topic, item}) {
        ::DdeFreeStringHandle(instance, handle);
    }
    ::DdeUninitialize(instance);
    return page;
}

}  // namespace richtext
