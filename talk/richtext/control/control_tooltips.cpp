/*
 * Runs one tooltip for the whole window and one whose tools mirror the hot zones, each a separate
 * topmost window. Tools are registered with a callback in place of a text, so the text is looked
 * up in `answer` at the moment a tooltip wants to show. A zone's index serves as its tool id,
 * which ties `followZones` to `answer`: both must be given the same zone list. `update` has to run
 * before the zones can be followed, because it creates the zone tooltip.
 */
#include "richtext/control/control_tooltips.h"

#include <algorithm>

#include "richtext/markup/percent_encoding.h"

namespace richtext {
namespace {

// TTS_ALWAYSTIP lets the tip show while the control's window is inactive, and TTS_NOPREFIX keeps
// ampersands in the text, as in link addresses.
win32::Window makeTooltip(HINSTANCE instance) {
    win32::Window tip(::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                        nullptr, instance, nullptr));
    ::SetWindowPos(tip.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return tip;
}

}  // namespace

void ControlTooltips::update(HWND window, HINSTANCE instance) {
    if (window == nullptr) {
        return;
    }
    // The tool is deleted and added again so that it takes the present client rectangle; on the
    // first run there is none to delete, which does no harm.
    if (!windowText_.empty()) {
        if (!windowTip_) {
            windowTip_ = makeTooltip(instance);
        }
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = window;
        tool.uId = 0;
        ::SendMessageA(windowTip_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        ::GetClientRect(window, &tool.rect);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(windowTip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (!zoneTip_) {
        zoneTip_ = makeTooltip(instance);
    }
}

// The text is stored first because `update` makes the window's tooltip only when it finds one.
void ControlTooltips::setWindowText(HWND window, HINSTANCE instance, std::string text) {
    windowText_ = std::move(text);
    update(window, instance);
}

void ControlTooltips::relay(const MouseMessage& message) const {
    MSG relayed{message.window, message.message, message.wParam, message.lParam, 0, {}};
    for (const win32::Window* tip : {&windowTip_, &zoneTip_}) {
        if (*tip) {
            ::SendMessageA(tip->get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
        }
    }
}

bool ControlTooltips::answer(NMHDR* header, const HotZoneList& zones) {
    if (header->code != TTN_GETDISPINFOA) {
        return false;
    }
    auto* notice = reinterpret_cast<NMTTDISPINFOA*>(header);
    if (header->hwndFrom == windowTip_.get()) {
        // The notice carries only a pointer, so it must point into a member that outlives this
        // call.
        notice->lpszText = const_cast<char*>(windowText_.c_str());
        return true;
    }
    const auto& list = zones.zones();
    const std::size_t index = header->idFrom;
    // The list may have become shorter since the tools were registered; an index past its end
    // gives an empty text.
    zoneText_ =
        index < list.size() && list[index].tooltip ? percentDecode(*list[index].tooltip) : std::string();
    notice->lpszText = const_cast<char*>(zoneText_.c_str());
    return true;
}

void ControlTooltips::followZones(HWND window, const HotZoneList& zones) {
    std::vector<ZoneTool> tools;
    for (const HotZone& zone : zones.zones()) {
        tools.push_back({zone.tooltip, RECT{zone.left, zone.top, zone.right, zone.bottom}});
    }
    const auto same = [](const ZoneTool& a, const ZoneTool& b) {
        return a.tooltip == b.tooltip && ::EqualRect(&a.rect, &b.rect) != FALSE;
    };
    // Without a tooltip window the remembered tools stay as they are, so the next call after
    // `update` still sees the difference and registers them.
    if (!zoneTip_ || std::ranges::equal(tools, zoneTools_, same)) {
        return;
    }
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window;
    // The old tools are removed by the old count, before the list is replaced; with fewer new
    // zones the surplus ids would otherwise remain.
    for (std::size_t i = 0; i < zoneTools_.size(); ++i) {
        tool.uId = i;
        ::SendMessageA(zoneTip_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    zoneTools_ = std::move(tools);
    for (std::size_t i = 0; i < zoneTools_.size(); ++i) {
        // A skipped zone still uses up its index: if only the second of three zones has a tooltip,
        // the single tool gets id 1, and `answer` finds it there.
        if (!zoneTools_[i].tooltip) {
            continue;
        }
        tool.uId = i;
        tool.rect = zoneTools_[i].rect;
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(zoneTip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void ControlTooltips::reset() {
    windowTip_.reset();
    zoneTip_.reset();
    // With the list left filled, `followZones` would take unchanged zones for registered and give
    // a new tooltip no tools.
    zoneTools_.clear();
}

}  // namespace richtext
