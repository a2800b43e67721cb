#pragma once
/// The 32 by 32 header icon of a preference page: loaded from the plug-in's resources into an image
/// list of its own and painted at a place given in dialog units, in the way the system draws best.

#include <windows.h>

#include <commctrl.h>

#include "win32/unique_handle.h"

namespace irc::dialogs {

/// A module's version from its "DllGetVersion" as major << 16 | minor; 0 when the module cannot be
/// loaded, lacks the export or the call fails. The module is unloaded again.
unsigned getModuleVersion(const char* moduleName);

/// Draws `icon` (also image 0 of `images`) at (x, y): through the image list with common controls 6
/// or later, through a memory bitmap on NT 5.1 and its siblings, else directly at 32 by 32. The way
/// is chosen on the first call and kept.
void drawPageIcon(HICON icon, HIMAGELIST images, HDC dc, int x, int y, int width, int height);

class PageIcon {
public:
    /// Loads icon `iconId` of `module`; nothing is drawn when that fails.
    PageIcon(HINSTANCE module, int iconId);

    /// Paints the icon on `page` with its top-left corner at `at` in the page's dialog units.
    void paint(HWND page, HDC dc, POINT at) const;

private:
    win32::Icon icon_;
    win32::ImageList images_;
};

}  // namespace irc::dialogs
