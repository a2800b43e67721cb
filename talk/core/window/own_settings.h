#pragma once
/// A message window's own settings in talk.ini, under the key it takes at creation: its place and
/// container, its Options choices, its own font and background picture. Read once when the window
/// is made and saved once when it goes.

#include <windows.h>

#include <optional>
#include <string>

#include "talk/core/routing/connection_group.h"
#include "talk/core/settings/window_sections.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

struct OwnSettings {
    settings::Location location{};
    settings::Features features = settings::kDefaultFeatures;
    /// The logging choice saved for the window, when one was.
    std::optional<int> loggingChoice;
    int alwaysOnTop = 2;  ///< 0 on, 1 off, 2 as the host says
    int timeStamp = 2;
    std::optional<std::string> fontFace;
    int fontSize = -1;
    std::optional<std::string> container;
    std::optional<std::string> backgroundFile;
    bool soundsOff = false;
    bool autoMinimize = false;
    bool icqMode = false;
    bool consoleHidden = false;
};

/// Where a new window stands, on the work area, and whether it is shown at first.
struct Placement {
    RECT rect{};
    bool visible = true;
};

/// Reads the settings of the window named `key`; `shown` says whether the user opened the window
/// (an away container takes only windows that arrive).
Placement loadOwnSettings(WindowHost& host, const ConnectionGroup& group, WindowType type,
                          const std::string& key, bool shown, OwnSettings& own);

/// What the window holds when it goes, beside its settings.
struct ClosingState {
    sdk::Rectangle edges{};
    int loggingChoice = 2;
    bool backgroundShown = false;
};

void saveOwnSettings(WindowHost& host, WindowType type, const std::string& key, const OwnSettings& own,
                     const ClosingState& closing);

/// An Options command that only sets a choice of the settings (flashing, emoticons, smile chimes,
/// sounds, text formatting, close after send, always on top); false for every other command.
bool applyOptionChoice(OwnSettings& own, int command);

}  // namespace talk::window
