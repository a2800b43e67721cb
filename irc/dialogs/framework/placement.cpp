#include "irc/dialogs/framework/placement.h"

namespace irc::dialogs {
namespace {

ScreenRect boundsOf(const ScreenMetrics& screens) {
    ScreenRect bounds{0, 0, screens.primaryWidth, screens.primaryHeight};
    if (screens.monitorCount >= 2) {
        const ScreenRect& v = screens.virtualScreen;
        bounds.left = v.left != 0 ? v.left : bounds.left;
        bounds.top = v.top != 0 ? v.top : bounds.top;
        bounds.width = v.width != 0 ? v.width : bounds.width;
        bounds.height = v.height != 0 ? v.height : bounds.height;
    }
    return bounds;
}

/// Moves `position` so that [position, position + size) lies in [origin, origin + extent); the far
/// edge is tested last, so it wins for a dialog larger than the bounds.
int keepInside(int position, int size, int origin, int extent) {
    if (position < origin) {
        position = origin;
    }
    if (position + size > origin + extent) {
        position = origin + extent - size;
    }
    return position;
}

}  // namespace

ScreenPoint centreDialog(const std::optional<ScreenRect>& parent, int width, int height,
                         const ScreenMetrics& screens) {
    if (!parent) {
        return {screens.primaryWidth / 2 - width / 2, screens.primaryHeight / 2 - height / 2};
    }
    const ScreenRect bounds = boundsOf(screens);
    const int x = parent->left + parent->width / 2 - width / 2;
    const int y = parent->top + parent->height / 2 - height / 2;
    return {keepInside(x, width, bounds.left, bounds.width),
            keepInside(y, height, bounds.top, bounds.height)};
}

}  // namespace irc::dialogs
