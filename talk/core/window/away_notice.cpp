#include "talk/core/window/away_notice.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "base/ascii.h"
#include "sdk/window_records.h"

namespace talk::window {
namespace {

constexpr std::string_view kAwayContainer = "Away";
constexpr std::string_view kAwayNoticeTitle = "Messages Received While Away";
constexpr std::string_view kAwayNoticeText =
    "Velloran is currently in an \"away\" mode.  While in this mode, all new chat windows will appear inside "
    "a centralized container window.  You may choose to drag individual windows out of the container or turn "
    "this option off entirely by visiting Preferences -> General -> Windows.";
constexpr std::string_view kAwayNoticeKey = "Container: Away first time";

}  // namespace

bool isAwayContainer(const std::optional<std::string>& container) {
    return container && base::equalsFolded(*container, kAwayContainer);
}

void showAwayNotice(WindowHost& host, HWND owner) {
    host.oneTimeNotices().awayNoticeShown = true;
    auto record = std::make_unique<sdk::OneTimeWindowRecord>();
    const auto copy = [](auto& field, std::string_view text) {
        text.copy(field, std::min(text.size(), sizeof field - 1));
    };
    copy(record->title, kAwayNoticeTitle);
    copy(record->text, kAwayNoticeText);
    copy(record->button, "OK");
    copy(record->keyName, kAwayNoticeKey);
    copy(record->settingsPath, host.iniPath());
    record->owner = reinterpret_cast<sdk::WindowHandle>(owner);
    host.toolkit().send(-1, nullptr, "oneTimeWindow", record.get());
}

}  // namespace talk::window
