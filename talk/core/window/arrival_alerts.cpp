#include "talk/core/window/arrival_alerts.h"

#include <memory>

#include "talk/core/window/mention.h"

namespace talk::window {
namespace {

constexpr const char* kPendingEvent = "Message: Pending Event";
constexpr const char* kWindowCreationAlert = "Message: IM Window Creation";

}  // namespace

void ArrivalAlerts::lineArrived(const MessageRecord& record, bool focused, bool hidden,
                                richtext::LineBuffer& lines, int flashing) {
    const settings::TalkSettings& settings = host_.settings();
    if (focused) {
        focusedSinceFocusLine_ = true;
        trayFlashing_ = false;
    } else if (focusedSinceFocusLine_) {
        if (focusLine_) {
            history_.removeBySequence(*focusLine_);
            lines.removeLineById(static_cast<int>(*focusLine_));
            focusLine_.reset();
        }
        if (settings.focusLine != 0) {
            auto rule = std::make_unique<MessageRecord>();
            rule->code = sdk::EventCode::focusLine;
            renderer_.arrive(history_, std::move(rule), false, hidden);
            focusLine_ = history_.lastAssigned();
        }
        focusedSinceFocusLine_ = false;
    }
    if (!focused && type_ != WindowType::Console) {
        if (WindowEntry* own = group_.findEntryByNumber(entryNumber_)) {
            bool mention = false;
            if (const auto& nick = group_.ownNick(); nick && !nick->empty()) {
                for (const auto* field :
                     {&record.text, &record.formattedText, &record.windowKey, &record.nick}) {
                    mention = mention || (*field && containsWord(**field, *nick));
                }
            }
            if (settings.highlightTaskItem != 0) {
                host_.bar().glow(*own, mention);
            }
        }
    }
    if (!focused && record.code != sdk::EventCode::information &&
        (flashing == 0 || (flashing == 2 && settings.flashWindows != 0))) {
        if (type_ == WindowType::Query) {
            skin_.send(nullptr, "flashWindow", settings.flashWindowsStop != 0 ? 10 : 0);
        } else if (type_ == WindowType::Channel && !trayFlashing_) {
            skin_.send(nullptr, "flashWindow", -1);
            trayFlashing_ = true;
        }
    }
}

void ArrivalAlerts::windowSeen() {
    focusedSinceFocusLine_ = true;
    trayFlashing_ = false;
    if (WindowEntry* own = group_.findEntryByNumber(entryNumber_)) {
        host_.bar().unglow(*own);
    }
    cancelAnnouncement();
}

void ArrivalAlerts::announceWindow(const std::string& name, bool pending) {
    const std::string text = "New message from " + name;
    const auto data = reinterpret_cast<std::intptr_t>(owner_);
    if (pending) {
        host_.events().fire(sdk::FireMode::now, kPendingEvent);
        announcement_ = host_.events().fire(sdk::FireMode::pending, kWindowCreationAlert, data, text.c_str());
    } else {
        host_.events().fire(sdk::FireMode::now, kWindowCreationAlert, data, text.c_str());
    }
}

void ArrivalAlerts::cancelAnnouncement() {
    // The alert's data is the window: the host must not offer it once the window is gone.
    if (announcement_ != -1) {
        host_.events().cancel(announcement_);
        announcement_ = -1;
    }
}

void ArrivalAlerts::flash() {
    const settings::TalkSettings& settings = host_.settings();
    if (settings.flashWindows != 0) {
        skin_.send(nullptr, "flashWindow", settings.flashWindowsStop != 0 ? 10 : 0);
    }
}

}  // namespace talk::window
