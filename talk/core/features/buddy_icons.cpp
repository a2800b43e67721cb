// A contact's buddy icon arriving through the message API (code 45): written to the temporary
// directory under one safe name, kept or put to the user as the settings say, and shown.

#include <filesystem>
#include <fstream>

#include "base/safe_name.h"
#include "sdk/message_api.h"
#include "talk/core/talk_core.h"
#include "talk/core/window/message_window.h"

namespace talk {
namespace {

enum IconPolicy : int { kAcceptIcon = 0, kAskAboutIcon = 1, kRefuseIcon = 2 };
constexpr std::int32_t kOnlyChecksum = -1;

/// The user's own icon lives under this name in "buddyicons"; a contact never takes it over.
constexpr std::string_view kOwnIconName = "mybuddyicon";

/// The file name of a contact's icon: one safe component that is never the user's own icon.
std::string iconFileName(std::string_view contact) {
    const std::string name = base::safeFileName(contact);
    const std::string_view stem = std::string_view(name).substr(0, name.find('.'));
    return base::equalsFolded(stem, kOwnIconName) ? "_" + name : name;
}

}  // namespace

void TalkCore::takeBuddyIcon(MessageWindow& window, const sdk::BuddyIconRecord& icon) {
    if (icon.checksum != kOnlyChecksum) {
        window.setBuddyIconChecksum(icon.checksum);
        return;
    }
    if (icon.data == nullptr || icon.size < 0) {
        return;
    }
    const std::filesystem::path file =
        std::filesystem::path(directories_.temp) / iconFileName(window.windowName());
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
        window.setPromptId(iconPrompts_.ask(file.string(), icon.checksum, std::string(window.windowName()),
                                            window, desktopWorkArea()));
    }
}

void MessageWindow::showBuddyIcon(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(core_.directories().config) / "buddyicons";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path kept = folder / iconFileName(name_);
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return;
    }
    buddyIconFile_ = kept.string();
    sdk::SlideRequest slide{buddyIconFile_.c_str(), nullptr, 0, 1};
    send("buddy-icon", "setSlideByFile", &slide);
}

}  // namespace talk
