#pragma once
/// Where a dialog goes when it opens: centred on its parent, or on the primary screen, and kept on
/// the screen the system reports. Plain arithmetic, so that the Win32 edge only gathers the numbers.

#include <optional>

namespace irc::dialogs {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

/// What the system reports about its screens.
struct ScreenMetrics {
    int primaryWidth = 0;
    int primaryHeight = 0;
    int monitorCount = 1;
    /// The virtual screen; a field of zero keeps the primary screen's value.
    ScreenRect virtualScreen;
};

/// The top-left corner that centres a dialog of `width` by `height`. Without a parent (or with a
/// minimised one, given as none) the dialog is centred on the primary screen and not clamped.
/// Otherwise it is centred on the parent and then moved inside the bounds, whose right and bottom
/// edges are the origin plus the size; when the dialog is larger than the bounds its far edge wins.
ScreenPoint centreDialog(const std::optional<ScreenRect>& parent, int width, int height,
                         const ScreenMetrics& screens);

}  // namespace irc::dialogs
