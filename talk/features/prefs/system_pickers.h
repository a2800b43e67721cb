#pragma once
/// The system's choosers and messages for a page: folder browser, open-file dialog, colour and
/// font dialogs, message boxes and the browser.

#include <windows.h>

#include "talk/features/prefs/page_services.h"

namespace talk::prefs {

inline constexpr std::size_t kPathCapacity = MAX_PATH;

/// The folder chooser: true with the chosen directory in `path` (of `kPathCapacity` characters).
bool browseForFolder(HWND owner, char* path, const char* title);

class SystemPickers : public PagePickers {
public:
    /// The choosers are owned by `page`.
    explicit SystemPickers(HWND page) : page_(page) {}

    std::optional<std::string> chooseFolder(std::string_view title) override;
    std::optional<std::string> chooseFile(std::string_view filterName, std::string_view pattern) override;
    std::optional<ChosenColour> chooseColour(std::optional<Rgb> initial, ColourBox box) override;
    std::optional<FontChoice> chooseFont(const FontChoice& start) override;
    void message(std::string_view text, std::string_view caption) override;
    void openAddress(std::string_view address) override;

private:
    HWND page_;
};

}  // namespace talk::prefs
