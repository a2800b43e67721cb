#include "talk/core/window/buddy_icon_slot.h"

#include <filesystem>
#include <system_error>

#include "base/ascii.h"
#include "base/safe_name.h"
#include "sdk/window_records.h"

namespace talk::window {
namespace {

/// The user's own icon lives under this name in "buddyicons"; a contact never takes it over.
constexpr std::string_view kOwnIconName = "mybuddyicon";

}  // namespace

std::string contactIconFileName(std::string_view contact) {
    const std::string name = base::safeFileName(contact);
    const std::string_view stem = std::string_view(name).substr(0, name.find('.'));
    return base::equalsFolded(stem, kOwnIconName) ? "_" + name : name;
}

void BuddyIconSlot::show(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(host_.configDirectory()) / "buddyicons";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path kept = folder / contactIconFileName(contact_);
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return;
    }
    file_ = kept.string();
    sdk::SlideRequest slide{file_.c_str(), nullptr, 0, 1};
    skin_.send("buddy-icon", "setSlideByFile", &slide);
}

}  // namespace talk::window
