/*
 * Wraps two modal system dialogs as calls that return nothing when no choice is made. The colour
 * chooser gains a check box through a hook procedure, which finds its caller's state through a
 * pointer that is set just while the dialog runs.
 */
#include "richtext/control/edit_bar_dialogs.h"

#include <commdlg.h>

#include <array>

namespace richtext {
namespace {

constexpr int kDefaultBoxId = 1025;
/// The box's place in dialog units: beside the "Custom Colors:" label and no taller than it, so
/// that it leaves the custom colours below it uncovered.
constexpr RECT kDefaultBoxUnits{70, 102, 70 + 60, 102 + 9};
// ChooseColorA expects an array of exactly this many custom colours.
constexpr int kCustomColours = 16;

/// The chooser's state while it is open: which box to add and whether it was ticked.
struct ChooserState {
    ColourTarget target = ColourTarget::Text;
    bool ticked = false;
};
// Points to a local of chooseEditColour while its dialog is open and is null otherwise, so it also
// serves as the guard against a second chooser.
ChooserState* openChooser = nullptr;

UINT_PTR CALLBACK colourHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (openChooser == nullptr) {
        return 0;
    }
    if (message == WM_INITDIALOG) {
        RECT place = kDefaultBoxUnits;
        ::MapDialogRect(dialog, &place);
        const char* text = openChooser->target == ColourTarget::Text ? "Default" : "Transparent";
        const HWND box =
            ::CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                              place.left, place.top, place.right - place.left, place.bottom - place.top,
                              dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDefaultBoxId)),
                              ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(box, WM_SETFONT, ::SendMessageA(dialog, WM_GETFONT, 0, 0), TRUE);
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        // The tick has to be read on OK, because the check box no longer exists once ChooseColorA
        // returns.
        openChooser->ticked = ::IsDlgButtonChecked(dialog, kDefaultBoxId) == BST_CHECKED;
    }
    // Zero leaves the message to the dialog's own handling, so OK still closes it.
    return 0;
}

}  // namespace

std::optional<int> chooseEditColour(HWND owner, ColourTarget target, COLORREF ownText) {
    if (openChooser != nullptr) {
        return std::nullopt;
    }
    std::array<COLORREF, kCustomColours> custom{};
    for (int i = 0; i < kCustomColours; ++i) {
        // Runs from RGB(255, 0, 0) at i = 0 to RGB(105, 15, 150) at i = 15.
        custom[static_cast<std::size_t>(i)] = RGB(255 - 10 * i, i, 10 * i);
    }
    ChooserState state{target, false};
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpCustColors = custom.data();
    dialog.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_ENABLEHOOK;
    dialog.lpfnHook = colourHook;
    openChooser = &state;
    const BOOL chosen = ::ChooseColorA(&dialog);
    openChooser = nullptr;
    if (!chosen) {
        return std::nullopt;
    }
    if (state.ticked) {
        // The tick wins over the colour picked. A COLORREF from the dialog is never negative, so
        // -1 cannot be mistaken for one.
        return target == ColourTarget::Text ? static_cast<int>(ownText) : kTransparentColour;
    }
    return static_cast<int>(dialog.rgbResult);
}

std::optional<std::string> choosePictureFile(HWND owner, const std::string& initial) {
    std::array<char, MAX_PATH> chosen{};
    // string::copy writes no terminator. The last byte stays zero, and a longer path is cut to
    // fit.
    initial.copy(chosen.data(), chosen.size() - 1);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter =
        "Graphic File Formats (*.gif,*.jpg,*.bmp,*.ico)\0*.gif;*.jpg;*.bmp;*.ico\0All Files (*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!::GetOpenFileNameA(&dialog)) {
        return std::nullopt;
    }
    return std::string(chosen.data());
}

}  // namespace richtext
