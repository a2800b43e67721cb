#pragma once
/// The window templates of the skin and the placement of their controls. A control names its
/// distance from the window's left and top edges (`left`, `top`), from its right and bottom
/// edges (`right`, `bottom`) and its size (`width`, `height`); two of the three along each axis
/// fix it, so that a window laid out again on resize keeps every control where it belongs. A
/// value is in pixels ("8"), a share of the client area's length ("40%"), or both ("40%+28").

#include "host/xml/xml_tree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Length {
    Length(int pixels = 0, int percent = 0) : pixels(pixels), percent(percent) {}
    int pixels;
    int percent;
    int of(int length) const { return length * percent / 100 + pixels; }
    bool operator==(const Length&) const = default;
};

struct AxisSpec {
    std::optional<Length> nearEdge;  ///< distance from the left or top edge
    std::optional<Length> farEdge;   ///< distance from the right or bottom edge
    std::optional<Length> size;
};

/// Where a control lies along one axis of a client area of this length: [start, end).
std::pair<int, int> placeAxis(const AxisSpec& spec, int length);

struct ControlTemplate {
    std::string name;
    std::string type;
    std::string text;
    std::string icon;
    std::string tooltip;
    AxisSpec horizontal;
    AxisSpec vertical;
    bool hidden = false;
    const XmlNode* element = nullptr;  ///< the declaring element, for the control types of plug-ins
};

Rect placeControl(const ControlTemplate& control, int clientWidth, int clientHeight);

struct WindowTemplate {
    std::string name;
    std::string title;
    int width = 480;
    int height = 360;
    int minWidth = 200;
    int minHeight = 150;
    bool resizable = true;
    std::vector<ControlTemplate> controls;
};

/// The templates and the named elements ("emoticons", "colors", ...) of one skin file.
class SkinTemplates {
public:
    /// Reads every "template" element below the root; other top elements stay reachable by name.
    void load(const XmlNode& root);
    const WindowTemplate* find(std::string_view name) const;
    std::size_t size() const { return templates_.size(); }

private:
    std::vector<WindowTemplate> templates_;
};

/// A control template read from one element (also for "createControl" descriptions).
ControlTemplate readControl(const XmlNode& element);

}  // namespace host
