#pragma once
/// The skin's icons by name (list entries, menus, toolbars): PNG files in the skin's "icons"
/// folder, decoded once by content through GDI+ and not held open, drawn with their alpha.

#include "host/toolkit/picture_frame.h"
#include "win32/gdiplus_handles.h"

#include <windows.h>

#include <map>
#include <string>

namespace host {

class IconStore {
public:
    static IconStore& instance();

    /// The folder that holds NAME.png, ending in a backslash.
    void setFolder(std::string folder);
    /// Draws the named icon into the square, faded to `opacity` (a greyed control's); false when
    /// the skin has no such icon.
    bool draw(HDC dc, const std::string& name, int left, int top, int size, float opacity = 1.0f);
    bool has(const std::string& name);
    /// Draws a picture file (a buddy icon, a camera picture), read whole and decoded by content,
    /// centred in the box: at its own size (clipped to the box), or fitted to it keeping its shape.
    bool drawFile(HDC dc, const std::string& path, const RECT& box, bool fit);

private:
    IconStore() = default;
    /// The named icon, decoded on first use, or null; it lives as long as the store.
    Gdiplus::GpImage* load(const std::string& name);
    static win32::GdiplusImage decode(const std::string& path);

    std::string folder_;
    win32::GdiplusSession gdiplus_;                                   ///< outlives the images, which go first
    std::map<std::string, win32::GdiplusImage, std::less<>> images_;  ///< by folded name, empty for none
};

}  // namespace host
