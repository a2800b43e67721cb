#pragma once
/// How a window's conversation looks: the font (the medium's, or the window's own chosen in the
/// font dialog) and the background (a picture, transparency, or none).

#include <windows.h>

#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "talk/core/window/own_settings.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

class WindowLook {
public:
    WindowLook(WindowHost& host, int mediumId, OwnSettings& own)
        : host_(host), mediumId_(mediumId), own_(own) {
        refresh();
    }

    const richtext::FontSettings& font() const { return font_; }
    /// Reads the font again: the medium's, with the window's own face and size over it.
    void refresh();
    /// Gives the new window's controls the font and the saved picture (forgotten when it no
    /// longer loads).
    void dress(richtext::DisplayControl* display, richtext::EditControl* edit);
    /// The font dialog; true when the user chose a font (the window applies it).
    bool chooseFont(HWND owner);
    void useMediumFont();
    /// The font as it stands, to both controls.
    void applyFont(richtext::DisplayControl* display, richtext::EditControl* edit);
    /// A picture the user picks; one that does not load leaves the background as it was.
    void chooseBackground(HWND owner, richtext::DisplayControl* display);
    void clearBackground(richtext::DisplayControl* display, bool transparent);

private:
    WindowHost& host_;
    int mediumId_;
    OwnSettings& own_;
    richtext::FontSettings font_;
};

}  // namespace talk::window
