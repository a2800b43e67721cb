/*
 * Works out one font for a window and puts it, with the background picture, on the display and
 * edit controls. The window's own choices live in the caller's `OwnSettings`, which this code both
 * reads and changes, while `font_` is only the merged result. A newly chosen font therefore shows
 * after `applyFont`, which merges again before it sets the controls. Either control may be null
 * and is then skipped.
 */
#include "talk/core/window/window_look.h"

#include <commdlg.h>
#include <array>

#include "talk/core/window/file_dialog.h"

namespace talk::window {

void WindowLook::refresh() {
    font_ = richtext::FontSettings{};
    if (const settings::FontSettings* medium = host_.settings().fontFor(mediumId_)) {
        font_.face = medium->face;
        font_.size = medium->pointSize;
    }
    // An own size counts only along with an own face; a face with size -1 keeps the medium's size.
    if (own_.fontFace) {
        font_.face = *own_.fontFace;
        if (own_.fontSize > 0) {
            font_.size = own_.fontSize;
        }
    }
}

void WindowLook::dress(richtext::DisplayControl* display, richtext::EditControl* edit) {
    for (richtext::RichControl* control : std::array<richtext::RichControl*, 2>{display, edit}) {
        if (control != nullptr) {
            control->setFont(font_.face, font_.size);
        }
    }
    // The load is attempted inside the condition, so reaching the second branch with a file set
    // means that it succeeded.
    if (display != nullptr && own_.backgroundFile && !display->loadBackgroundImage(*own_.backgroundFile)) {
        own_.backgroundFile.reset();
    } else if (display != nullptr && own_.backgroundFile) {
        display->showBackgroundImage(true);
    }
}

bool WindowLook::chooseFont(HWND owner) {
    LOGFONTA font{};
    HDC screen = ::GetDC(nullptr);
    const std::string face = own_.fontFace.value_or(font_.face);
    const int size = own_.fontSize > 0 ? own_.fontSize : font_.size;
    // Sizes are in tenths of a point, 720 to the inch. Size 100 on a 96 dpi screen gives 13 after
    // rounding, and the minus sign asks for character height rather than cell height.
    font.lfHeight = -::MulDiv(size, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    ::ReleaseDC(nullptr, screen);
    lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    CHOOSEFONTA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!::ChooseFontA(&dialog)) {
        return false;
    }
    own_.fontFace = std::string(font.lfFaceName);
    own_.fontSize = dialog.iPointSize;
    return true;
}

void WindowLook::useMediumFont() {
    own_.fontFace.reset();
    own_.fontSize = -1;
}

void WindowLook::applyFont(richtext::DisplayControl* display, richtext::EditControl* edit) {
    refresh();
    for (richtext::RichControl* control : std::array<richtext::RichControl*, 2>{display, edit}) {
        if (control != nullptr) {
            control->setFont(font_.face, font_.size);
        }
    }
}

void WindowLook::chooseBackground(HWND owner, richtext::DisplayControl* display) {
    // The filter is a list of zero-terminated pairs; the literal's own final zero supplies the
    // second one that ends the list.
    const auto file = askForFile(owner, "Graphic File Formats (*.bmp)\0*.bmp\0", false);
    if (!file || display == nullptr) {
        return;
    }
    // A picture that does not load leaves the background and its stored name as they were.
    if (display->loadBackgroundImage(*file)) {
        own_.backgroundFile = *file;
        display->setTransparent(false);
        display->showBackgroundImage(true);
    }
}

void WindowLook::clearBackground(richtext::DisplayControl* display, bool transparent) {
    if (display != nullptr) {
        display->showBackgroundImage(false);
        display->setTransparent(transparent);
    }
}

}  // namespace talk::window
