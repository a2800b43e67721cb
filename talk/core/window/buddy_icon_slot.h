#pragma once
/// The contact's picture in a message window: kept in the configuration's "buddyicons" folder
/// under the contact's safe name, and shown in the window's "buddy-icon" slide.

#include <cstdint>
#include <string>
#include <string_view>

#include "talk/core/window/icon_window.h"
#include "talk/core/window/skin_window.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

/// The file name of a contact's icon: one safe component that is never the user's own icon.
std::string contactIconFileName(std::string_view contact);

class BuddyIconSlot {
public:
    BuddyIconSlot(WindowHost& host, SkinWindow& skin, std::string contact)
        : host_(host), skin_(skin), contact_(std::move(contact)) {}

    /// Copies the picture into "buddyicons" and shows the copy; a picture that cannot be kept is
    /// not shown.
    void show(const std::string& path);
    /// Empties the slide (the medium is told apart, by the window's medium requests).
    void clear() const { skin_.send("buddy-icon", "setSlide", static_cast<std::intptr_t>(0)); }

    /// The icon question's toolkit window while one is open, else kNoPrompt.
    std::int32_t promptId() const { return promptId_; }
    void setPromptId(std::int32_t id) { promptId_ = id; }
    std::int32_t checksum() const { return checksum_; }
    void setChecksum(std::int32_t checksum) { checksum_ = checksum; }

private:
    WindowHost& host_;
    SkinWindow& skin_;
    std::string contact_;
    std::string file_;  ///< the kept copy, which the slide reads
    std::int32_t promptId_ = kNoPrompt;
    std::int32_t checksum_ = 0;
};

}  // namespace talk::window
