#pragma once
// What the page test programs stand in for `talk`: settings with two media, the colour table,
// three word matches, one connection, and effects and editors that only record.

#include <windows.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "talk/features/prefs/page_dialogs.h"
#include "talk/features/prefs/word_match_book.h"

namespace talk::prefs::testing {

struct QuietEffects : PageEffects {
    void preferenceChanged(std::string_view name) override { changed.emplace_back(name); }
    void applyHistorySizes() override {}
    int hostVariable(const char* name) override { return variables[name]; }
    void setHostVariable(const char* name, int value) override { variables[name] = value; }
    bool layeredWindowsAvailable() const override { return true; }
    std::vector<std::string> changed;
    std::map<std::string, int> variables{{"pref_focus_window", 1},
                                         {"pref_focus_window_type", 1},
                                         {"pref_focus_window_transparency_level", 70}};
};

struct SampleIcons : OwnIconHost, sdk::RequestPort {
    std::vector<LiveConnection> connections() const override { return {{0, 1, "vello", "EFnet", 3}}; }
    std::string mediumName(int) const override { return "IRC"; }
    std::optional<std::int64_t> fileSize(const std::string& path) const override;
    std::int64_t now() const override { return 1700000000; }
    sdk::RequestPort& requests() override { return *this; }
    std::intptr_t request(sdk::Component, std::int32_t, std::int32_t, void*) override { return 0; }
};

/// Editors that store a new entry's word at once, as a confirmed editor would.
struct InstantEditors : EntryEditorWindows {
    bool showAgain(WordEntryKey) override { return false; }
    void open(WordEntryKey key, bool addMode) override;
    WordMatchBook* book = nullptr;
    PageDialogs* dialogs = nullptr;
    int opened = 0;
};

struct SampleServices : PageServices {
    settings::ColourTable& colours() override { return colourTable; }
    WordMatchStore& wordMatches() override { return words; }
    OwnIconHost& ownIcons() override { return icons; }
    std::filesystem::path talkIni() const override { return iniPath; }
    std::filesystem::path cacheCopy() const override { return copyPath; }
    settings::ColourTable colourTable;
    WordMatchBook words;
    SampleIcons icons;
    std::filesystem::path iniPath, copyPath;
};

/// The settings, services, page dialogs and pages, wired as `talk` wires them.
struct SampleTalk {
    explicit SampleTalk(HINSTANCE module);
    settings::TalkSettings settings;
    settings::DirtyFlags dirty{};
    QuietEffects effects;
    SampleServices services;
    InstantEditors editors;
    PageDialogs dialogs;
    PreferencePages pages;
    int saves = 0;
};

/// Makes the stand-in frame (template PREVIEW_FRAME_DIALOG of `module`) whose tree lists the
/// topics and whose buttons run OK, Cancel and Apply; it shows a page when its tree node is
/// chosen. Null when the frame could not be made.
HWND makeFrame(HINSTANCE module, PreferencePages& pages);
/// Shows a page as the host would, filling the header the frame paints.
void showPage(HWND frame, PreferencePages& pages, std::string_view topic, const char* entry);

}  // namespace talk::prefs::testing
