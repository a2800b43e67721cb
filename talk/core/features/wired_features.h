#pragma once
/// The features as the central object wires them in: their whole declarations, and the adapters
/// through which the preference pages reach the running `talk`. Only the files that wire the
/// features in include this; the rest of the core knows the features by name alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talk/core/talk_core.h"
#include "talk/features/buddyicon/buddy_icon_prompt.h"
#include "talk/features/prefs/own_icon.h"
#include "talk/features/prefs/page_dialogs.h"
#include "talk/features/prefs/page_services.h"
#include "talk/features/prefs/preference_pages.h"
#include "talk/features/prefs/word_match_book.h"
#include "talk/features/prefs/word_match_editors.h"
#include "talk/features/transfer/transfer_manager.h"
#include "talk/features/webcam/webcam_host.h"
#include "talk/features/webcam/webcam_manager.h"

namespace talk {

/// What the preference pages change in the running `talk`: the open windows and the host's
/// focus variables.
class CorePageEffects : public prefs::PageEffects {
public:
    explicit CorePageEffects(TalkCore& core) : core_(core) {}
    void preferenceChanged(std::string_view name) override;
    void applyHistorySizes() override;
    int hostVariable(const char* name) override;
    void setHostVariable(const char* name, int value) override;
    bool layeredWindowsAvailable() const override;

private:
    TalkCore& core_;
};

/// The lists of `talk` the pages edit in place, and where its files are.
class CorePageServices : public prefs::PageServices, public prefs::OwnIconHost {
public:
    explicit CorePageServices(TalkCore& core) : core_(core) {}
    settings::ColourTable& colours() override;
    prefs::WordMatchStore& wordMatches() override;
    prefs::OwnIconHost& ownIcons() override { return *this; }
    std::filesystem::path talkIni() const override;
    std::filesystem::path cacheCopy() const override;

    std::vector<prefs::LiveConnection> connections() const override;
    std::string mediumName(int mediumId) const override;
    std::optional<std::int64_t> fileSize(const std::string& path) const override;
    std::int64_t now() const override;
    sdk::RequestPort& requests() override;

private:
    TalkCore& core_;
};

}  // namespace talk
