#include "host/toolkit/skin_template.h"

#include "base/ascii.h"

#include <algorithm>
#include <charconv>

namespace host {

namespace {

std::optional<int> number(const XmlNode& node, std::string_view name) {
    const char* text = xmlAttribute(node, name);
    if (text == nullptr) {
        return std::nullopt;
    }
    int value = 0;
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc{} || end == view.data()) {
        return std::nullopt;
    }
    return value;
}

/// "8", "40%" or "40%+28" (or "40%-28"); anything else is no value.
std::optional<Length> length(const XmlNode& node, std::string_view name) {
    const char* text = xmlAttribute(node, name);
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string_view view(text);
    const char* const last = view.data() + view.size();
    int first = 0;
    const auto [end, error] = std::from_chars(view.data(), last, first);
    if (error != std::errc{} || end == view.data()) {
        return std::nullopt;
    }
    if (end == last) {
        return Length(first);
    }
    if (*end != '%') {
        return std::nullopt;
    }
    const char* rest = end + 1;
    if (rest == last) {
        return Length(0, first);
    }
    int pixels = 0;
    const char* digits = *rest == '+' ? rest + 1 : rest;
    const auto [tail, failed] = std::from_chars(digits, last, pixels);
    if ((*rest != '+' && *rest != '-') || failed != std::errc{} || tail != last) {
        return std::nullopt;
    }
    return Length(pixels, first);
}

std::string text(const XmlNode& node, std::string_view name) {
    const char* value = xmlAttribute(node, name);
    return value != nullptr ? value : "";
}

bool isElement(const XmlNode* node, std::string_view name) {
    return node != nullptr && node->kind == XmlNodeKind::element && base::equalsFolded(node->name, name);
}

}  // namespace

std::pair<int, int> placeAxis(const AxisSpec& spec, int length) {
    int start = 0;
    int end = length;
    if (spec.nearEdge && spec.farEdge) {
        start = spec.nearEdge->of(length);
        end = length - spec.farEdge->of(length);
    } else if (spec.nearEdge) {
        start = spec.nearEdge->of(length);
        end = spec.size ? start + spec.size->of(length) : length;
    } else if (spec.farEdge) {
        end = length - spec.farEdge->of(length);
        start = spec.size ? end - spec.size->of(length) : 0;
    } else if (spec.size) {
        end = spec.size->of(length);
    }
    // A window smaller than its template squeezes a control to nothing, never inside out.
    return {start, std::max(start, end)};
}

Rect placeControl(const ControlTemplate& control, int clientWidth, int clientHeight) {
    const auto [left, right] = placeAxis(control.horizontal, clientWidth);
    const auto [top, bottom] = placeAxis(control.vertical, clientHeight);
    return {left, top, right, bottom};
}

ControlTemplate readControl(const XmlNode& element) {
    ControlTemplate control;
    control.name = text(element, "name");
    control.type = text(element, "type");
    control.text = text(element, "text");
    control.icon = text(element, "icon");
    control.tooltip = text(element, "tooltip");
    control.horizontal = {length(element, "left"), length(element, "right"), length(element, "width")};
    control.vertical = {length(element, "top"), length(element, "bottom"), length(element, "height")};
    control.hidden = base::equalsFolded(text(element, "visible"), "no");
    control.element = &element;
    return control;
}

void SkinTemplates::load(const XmlNode& root) {
    for (ChainLink* link = root.children; link != nullptr; link = link->next) {
        const auto* node = static_cast<const XmlNode*>(link->value);
        if (!isElement(node, "template")) {
            continue;
        }
        WindowTemplate window;
        window.name = text(*node, "name");
        window.title = text(*node, "title");
        window.width = number(*node, "width").value_or(window.width);
        window.height = number(*node, "height").value_or(window.height);
        window.minWidth = number(*node, "min-width").value_or(std::min(window.minWidth, window.width));
        window.minHeight = number(*node, "min-height").value_or(std::min(window.minHeight, window.height));
        window.resizable = !base::equalsFolded(text(*node, "resizable"), "no");
        for (ChainLink* child = node->children; child != nullptr; child = child->next) {
            const auto* element = static_cast<const XmlNode*>(child->value);
            if (isElement(element, "control")) {
                window.controls.push_back(readControl(*element));
            }
        }
        templates_.push_back(std::move(window));
    }
}

const WindowTemplate* SkinTemplates::find(std::string_view name) const {
    const auto found = std::find_if(templates_.begin(), templates_.end(), [&](const WindowTemplate& window) {
        return base::equalsFolded(window.name, name);
    });
    return found != templates_.end() ? &*found : nullptr;
}

}  // namespace host
