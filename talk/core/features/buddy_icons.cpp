// A contact's buddy icon arriving through the message API (code 45): written to the temporary
// directory under one safe name, kept or put to the user as the settings say, and shown.

#include <filesystem>
#include <fstream>

#include "sdk/message_api.h"
#include "talk/core/features/wired_features.h"
#include "talk/core/window/buddy_icon_slot.h"
#include "talk/core/window/message_window.h"

namespace talk {
namespace {

enum IconPolicy : int { kAcceptIcon = 0, kAskAboutIcon = 1, kRefuseIcon = 2 };
constexpr std::int32_t kOnlyChecksum = -1;

}  // namespace

window::BuddyIcons& TalkCore::buddyIcons() {
    return *iconPrompts_;
}

void TalkCore::takeBuddyIcon(MessageWindow& window, const sdk::BuddyIconRecord& icon) {
    if (icon.checksum != kOnlyChecksum) {
        window.setBuddyIconChecksum(icon.checksum);
        return;
    }
    if (icon.data == nullptr || icon.size < 0) {
        return;
    }
    const std::filesystem::path file =
        std::filesystem::path(directories_.temp) / window::contactIconFileName(window.windowName());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(icon.data), icon.size);
        if (!out) {
            return;
        }
    }
    const int choice =
        window.buddyString() ? settings_.acceptIconsFromContacts : settings_.acceptIconsFromOthers;
    const int policy = icon.accepted != 0 ? kAcceptIcon : choice;
    if (policy == kAcceptIcon) {
        window.showBuddyIcon(file.string());
    } else if (policy != kRefuseIcon) {
        window.setPromptId(iconPrompts_->ask(file.string(), icon.checksum, std::string(window.windowName()),
                                             window, desktopWorkArea()));
    }
}

}  // namespace talk
