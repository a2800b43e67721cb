// The controls the toolkit draws itself: slides, which show a named state or a picture and may
// fall back to another after a while, and icon buttons.
#include "host/toolkit/icon_store.h"
#include "host/toolkit/toolkit.h"
#include "host/toolkit/toolkit_state.h"

#include "base/ascii.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <string>

namespace host {

namespace {

constexpr int kIconButtonMargin = 8;
constexpr int kIconButtonLargestIcon = 24;
constexpr float kDisabledIconOpacity = 0.35f;
constexpr COLORREF kIconButtonPushedFill = RGB(0xdc, 0xe8, 0xf8);
constexpr COLORREF kIconButtonPushedRim = RGB(0x2f, 0x6f, 0xc9);

}  // namespace

void Toolkit::setSlide(Window& window, Control& control, const SlideRequest& slide) {
    control.slide = slide.first != nullptr ? slide.first : "";
    control.slideIsFile = slide.byFile != 0;
    control.slideFallback = slide.second != nullptr ? slide.second : "";
    const auto found = std::find_if(window.controls.begin(), window.controls.end(),
                                    [&](const auto& c) { return c.get() == &control; });
    const auto timer = kSlideTimerBase + static_cast<unsigned>(found - window.controls.begin());
    if (timer <= kSlideTimerLast) {
        ::KillTimer(window.native, timer);
        // The second slide replaces the first after the time given.
        if (slide.second != nullptr && slide.delay > 0) {
            ::SetTimer(window.native, timer, static_cast<UINT>(slide.delay), nullptr);
        }
    }
    if (control.native != nullptr) {
        ::InvalidateRect(control.native, nullptr, TRUE);
    }
}

void Toolkit::drawSlide(const Control& control, const DRAWITEMSTRUCT& item) {
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    const RECT& box = item.rcItem;
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    if (control.slide.empty() || base::equalsFolded(control.slide, "off")) {
        return;
    }
    if (control.slideIsFile) {
        IconStore::instance().drawFile(item.hDC, control.slide, box, control.autoResize);
        return;
    }
    // The state's icon: "<control>-<state>", then the state alone; else its name.
    for (const std::string& icon : {control.spec.name + "-" + control.slide, control.slide}) {
        if (IconStore::instance().draw(item.hDC, icon, box.left + (size - std::min(size, 16)) / 2,
                                       box.top + (box.bottom - box.top - std::min(size, 16)) / 2,
                                       std::min(size, 16))) {
            return;
        }
    }
    RECT text = box;
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::DrawTextA(item.hDC, control.slide.c_str(), -1, &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void Toolkit::drawIconButton(const Control& control, const DRAWITEMSTRUCT& item) {
    const RECT& box = item.rcItem;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0 || (control.holder && control.state != 0);
    ::FillRect(item.hDC, &box, ::GetSysColorBrush(COLOR_BTNFACE));
    if (pushed && !disabled) {
        // Pushed in: the accent's light tint with a rim of the accent.
        const win32::Brush fill(::CreateSolidBrush(kIconButtonPushedFill));
        const win32::Pen rim(::CreatePen(PS_SOLID, 1, kIconButtonPushedRim));
        const win32::Selected withFill(item.hDC, fill);
        const win32::Selected withRim(item.hDC, rim);
        ::RoundRect(item.hDC, box.left, box.top, box.right, box.bottom, 5, 5);
    }
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // The icon leaves a margin of a few pixels inside the button.
    const int size = std::clamp(std::min(width, height) - kIconButtonMargin, 1, kIconButtonLargestIcon);
    // A wide button with a text shows its icon before the text; otherwise the icon is centred.
    const bool besideText = !control.text.empty() && width >= 3 * height;
    const int left = besideText ? box.left + (height - size) / 2 : box.left + (width - size) / 2;
    const int top = box.top + (height - size) / 2;
    const std::string& icon = control.spec.icon.empty() ? control.spec.name : control.spec.icon;
    const float opacity = disabled ? kDisabledIconOpacity : 1.0f;
    // A state of its own ("toolbar-mute-1"), else the button's icon, else its text.
    const bool drawn = (control.state != 0 &&
                        IconStore::instance().draw(item.hDC, icon + "-" + std::to_string(control.state), left,
                                                   top, size, opacity)) ||
                       IconStore::instance().draw(item.hDC, icon, left, top, size, opacity);
    if (!drawn || besideText) {
        RECT text = box;
        if (drawn) {
            text.left = left + size;
        }
        ::SetBkMode(item.hDC, TRANSPARENT);
        ::SetTextColor(item.hDC, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        ::DrawTextA(item.hDC, control.text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        RECT focus = box;
        ::InflateRect(&focus, -2, -2);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

}  // namespace host
