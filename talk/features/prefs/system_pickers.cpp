#include "talk/features/prefs/system_pickers.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <array>
#include <cstring>

#include "win32/unique_handle.h"

namespace talk::prefs {
namespace {

constexpr int kCustomColourCount = 16;
constexpr int kBoxId = 0x7F00;
constexpr int kBoxHeight = 24;
constexpr int kFontFaceCapacity = LF_FACESIZE;
constexpr LONG kBoldWeight = FW_BOLD;

/// The chooser's sixteen custom colours: red falling, green and blue rising.
std::array<COLORREF, kCustomColourCount> customColours() {
    std::array<COLORREF, kCustomColourCount> colours{};
    for (int index = 0; index < kCustomColourCount; ++index) {
        colours[static_cast<std::size_t>(index)] = RGB(255 - 10 * index, index, 10 * index);
    }
    return colours;
}

/// What the colour dialog's added box says and how it was left.
struct ColourBoxState {
    const char* label = nullptr;
    HWND box = nullptr;
    bool checked = false;
};

/// Adds the "Default" or "Transparent" box below the colour dialog's own controls.
UINT_PTR CALLBACK colourBoxHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* state = reinterpret_cast<ColourBoxState*>(reinterpret_cast<CHOOSECOLORA*>(lParam)->lCustData);
        ::SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        RECT window{};
        RECT client{};
        ::GetWindowRect(dialog, &window);
        ::GetClientRect(dialog, &client);
        ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left,
                       window.bottom - window.top + kBoxHeight, SWP_NOMOVE | SWP_NOZORDER);
        RECT margin{7, 0, 0, 0};
        ::MapDialogRect(dialog, &margin);
        state->box =
            ::CreateWindowExA(0, "BUTTON", state->label, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                              margin.left, client.bottom + 2, 160, kBoxHeight - 6, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)), nullptr, nullptr);
        ::SendMessageA(state->box, WM_SETFONT, ::SendMessageA(dialog, WM_GETFONT, 0, 0), TRUE);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        if (auto* state = reinterpret_cast<ColourBoxState*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA))) {
            state->checked = ::IsDlgButtonChecked(dialog, kBoxId) == BST_CHECKED;
        }
    }
    return 0;
}

}  // namespace

bool browseForFolder(HWND owner, char* path, const char* title) {
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pszDisplayName = path;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    const win32::TaskMemory chosen(::SHBrowseForFolderA(&browse));
    return chosen && ::SHGetPathFromIDListA(static_cast<PCIDLIST_ABSOLUTE>(chosen.get()), path) != FALSE;
}

std::optional<std::string> SystemPickers::chooseFolder(std::string_view title) {
    std::array<char, kPathCapacity> path{};
    if (!browseForFolder(page_, path.data(), std::string(title).c_str())) {
        return std::nullopt;
    }
    return std::string(path.data());
}

std::optional<std::string> SystemPickers::chooseFile(std::string_view filterName, std::string_view pattern) {
    std::string filter;
    filter.append(filterName).push_back('\0');
    filter.append(pattern).push_back('\0');
    filter.push_back('\0');
    std::array<char, kPathCapacity> file{};
    OPENFILENAMEA open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = page_;
    open.lpstrFilter = filter.c_str();
    open.nFilterIndex = 1;
    open.lpstrFile = file.data();
    open.nMaxFile = static_cast<DWORD>(file.size());
    open.Flags = OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
    if (::GetOpenFileNameA(&open) == FALSE) {
        return std::nullopt;
    }
    return std::string(file.data());
}

std::optional<ChosenColour> SystemPickers::chooseColour(std::optional<Rgb> initial, ColourBox box) {
    std::array<COLORREF, kCustomColourCount> custom = customColours();
    ColourBoxState state;
    state.label = box == ColourBox::defaultColour ? "Default" : "Transparent";
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = page_;
    choose.lpCustColors = custom.data();
    choose.Flags = CC_ANYCOLOR;
    if (initial) {
        choose.rgbResult = RGB(initial->red, initial->green, initial->blue);
        choose.Flags |= CC_RGBINIT;
    }
    if (box != ColourBox::none) {
        choose.Flags |= CC_ENABLEHOOK;
        choose.lpfnHook = colourBoxHook;
        choose.lCustData = reinterpret_cast<LPARAM>(&state);
    }
    if (::ChooseColorA(&choose) == FALSE) {
        return std::nullopt;
    }
    return ChosenColour{
        {GetRValue(choose.rgbResult), GetGValue(choose.rgbResult), GetBValue(choose.rgbResult)},
        state.checked};
}

std::optional<FontChoice> SystemPickers::chooseFont(const FontChoice& start) {
    LOGFONTA font{};
    std::strncpy(font.lfFaceName, start.face.c_str(), kFontFaceCapacity - 1);
    font.lfItalic = start.italic ? TRUE : FALSE;
    font.lfWeight = start.bold ? kBoldWeight : FW_NORMAL;
    font.lfHeight =
        -::MulDiv(start.tenths / 10, ::GetDeviceCaps(win32::WindowDc(page_).get(), LOGPIXELSY), 72);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = page_;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (::ChooseFontA(&choose) == FALSE) {
        return std::nullopt;
    }
    return FontChoice{font.lfFaceName, choose.iPointSize, font.lfWeight == kBoldWeight,
                      font.lfItalic != FALSE};
}

void SystemPickers::message(std::string_view text, std::string_view caption) {
    ::MessageBoxA(page_, std::string(text).c_str(), std::string(caption).c_str(), MB_OK);
}

void SystemPickers::openAddress(std::string_view address) {
    ::ShellExecuteA(nullptr, "open", std::string(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace talk::prefs
