/*
 * Reads one window's own settings from the INI store, applies option commands to them in memory
 * and writes them back together with the window's closing state. OwnSettings is the shared record:
 * loadOwnSettings fills it in place, applyOptionChoice changes it and saveOwnSettings stores it.
 * Loading works in layers whose order decides the outcome: saved values, then the window type's
 * setup, then container and medium settings, and last a fit to the work area.
 */
#include "talk/core/window/own_settings.h"

#include <algorithm>

#include "base/ascii.h"
#include "talk/core/settings/ini_store.h"
#include "talk/core/window/window_menus.h"

namespace talk::window {
namespace {

constexpr std::string_view kAwayContainer = "Away";

/// The setup kind of the initial window setup: 1 consoles, 3 channels, 2 every other window.
int setupKindOf(WindowType type) {
    return type == WindowType::Console ? 1 : type == WindowType::Channel ? 3 : 2;
}

/// A saved three-way choice; out of range reads as "as the settings say".
int choiceOf(int saved) {
    return saved < 0 || saved > 2 ? 2 : saved;
}

}  // namespace

Placement loadOwnSettings(WindowHost& host, const ConnectionGroup& group, WindowType type,
                          const std::string& key, bool shown, OwnSettings& own) {
    settings::WindowSettingsFile file(host.ini(), key);
    const settings::TalkSettings& settings = host.settings();
    const std::optional<settings::Location> saved = file.location();
    Placement placement;
    RECT& rect = placement.rect;
    if (saved) {
        const settings::Location& v = *saved;
        own.location = v;
        // The store holds left, top, width and height, while RECT wants edges: left 100 with width
        // 400 gives right 500.
        rect = RECT{v[settings::kLeft], v[settings::kTop], v[settings::kLeft] + v[settings::kWidth],
                    v[settings::kTop] + v[settings::kHeight]};
        // -1 means no saved choice and leaves the caller's value in own; choiceOf would turn it
        // into 2.
        if (v[settings::kLoggingChoice] != -1) {
            own.loggingChoice = choiceOf(v[settings::kLoggingChoice]);
        }
        if (v[settings::kAlwaysOnTopChoice] != -1) {
            own.alwaysOnTop = choiceOf(v[settings::kAlwaysOnTopChoice]);
        }
        if (v[settings::kTimeStampChoice] != -1) {
            own.timeStamp = v[settings::kTimeStampChoice];
        }
        if (v[settings::kConsoleHidden] != 0 && type == WindowType::Console) {
            placement.visible = false;
        }
    }
    // When positions are not remembered, the type's setup replaces the saved place, and with it
    // the visibility and on-top choice read above; the saved logging choice and time stamp stay.
    if (!saved || settings.dontRememberPositions != 0) {
        const settings::WindowTypeSetup fallback =
            settings.windowTypeSetup(group.mediumId(), setupKindOf(type))
                .value_or(settings::WindowTypeSetup{});
        rect =
            RECT{fallback.left, fallback.top, fallback.left + fallback.width, fallback.top + fallback.height};
        if (fallback.inContainer != 0 && fallback.containerName) {
            own.container = fallback.containerName;
        }
        placement.visible = type == WindowType::Console ? fallback.showStatusWindows != 0 : true;
        own.alwaysOnTop = 2;
    }
    // "desktop" stands for no container and is also the default for a missing key. A container
    // already in own, such as one from the type's setup, wins over the saved one.
    const std::string saveContainer = settings::readText(host.ini(), "Container", file.key(), "desktop");
    if (!base::equalsFolded(saveContainer, "desktop") && !own.container) {
        own.container = saveContainer;
    }
    if (const settings::MediumWindowSetup* medium = settings.windowSetupFor(group.mediumId())) {
        own.autoMinimize = medium->aimMode != 0 && medium->autoMinimize != 0;
        own.icqMode = medium->icqMode != 0;
    }
    // Comes after the other container rules because it overrides them, though only for a window
    // that is not shown while the group is away.
    if (settings.awayContainer != 0 && group.away() && !shown) {
        own.container = std::string(kAwayContainer);
    }
    own.features = file.features();
    // soundsOff mirrors the kSounds feature, where only 1 means on; any other value silences the
    // window.
    own.soundsOff = own.features[settings::kSounds] != 1;
    if (std::optional<std::string> face = file.read(settings::WindowSection::ChannelFont);
        face && !face->empty()) {
        own.fontFace = std::move(face);
        // The size is read only along with a font face; a missing key gives -1, and zero or less
        // leaves own.fontSize alone.
        const int size = settings::readInt(
            host.ini(), settings::sectionName(settings::WindowSection::ChannelFontSize), file.key(), -1);
        if (size > 0) {
            own.fontSize = size;
        }
    }
    if (saved && (*saved)[settings::kBackgroundMode] == settings::kBackgroundPicture) {
        own.backgroundFile = file.read(settings::WindowSection::BitmapLocation);
    }
    // Keep the window on the work area.
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The size is limited before the position because std::clamp needs a low bound not above the
    // high one. On a work area from 0 to 1920, a rect from 1800 to 2200 keeps its width of 400 and
    // moves left to 1520.
    const LONG width = std::min<LONG>(rect.right - rect.left, work.right - work.left);
    const LONG height = std::min<LONG>(rect.bottom - rect.top, work.bottom - work.top);
    rect.left = std::clamp<LONG>(rect.left, work.left, work.right - width);
    rect.top = std::clamp<LONG>(rect.top, work.top, work.bottom - height);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return placement;
}

void saveOwnSettings(WindowHost& host, WindowType type, const std::string& key, const OwnSettings& own,
                     const ClosingState& closing) {
    settings::WindowSettingsFile file(host.ini(), key);
    settings::SavedWindowSettings saved;
    const sdk::Rectangle& edges = closing.edges;
    // Starts from own.location, so slots not set below are written back as they were.
    saved.location = own.location;
    saved.location[settings::kLeft] = edges.left;
    saved.location[settings::kTop] = edges.top;
    saved.location[settings::kWidth] = edges.right - edges.left;
    saved.location[settings::kHeight] = edges.bottom - edges.top;
    saved.location[settings::kLoggingChoice] = closing.loggingChoice;
    saved.location[settings::kAlwaysOnTopChoice] = own.alwaysOnTop;
    saved.location[settings::kTimeStampChoice] = own.timeStamp;
    // The mode decides whether the next load reads the picture's path, which is handed over for
    // saving either way.
    saved.location[settings::kBackgroundMode] =
        closing.backgroundShown ? settings::kBackgroundPicture : settings::kBackgroundNone;
    saved.backgroundFile = own.backgroundFile;
    saved.location[settings::kConsoleHidden] = type == WindowType::Console && own.consoleHidden ? 1 : 0;
    saved.features = own.features;
    saved.container = own.container;
    saved.ownFontFace = own.fontFace;
    saved.ownFontSize = own.fontSize;
    settings::saveWindowSettings(file, saved);
}

bool applyOptionChoice(OwnSettings& own, int command) {
    const auto feature = [&](settings::FeatureValue which, int choice) {
        own.features[which] = choice;
        return true;
    };
    switch (command) {
        case kOnTopOn:
        case kOnTopOff:
        case kOnTopDefault:
            // The subtraction relies on the On, Off and Default ids being consecutive in that
            // order: they give 0, 1 and 2, and 2 follows the general settings. The other three-way
            // options below work alike.
            own.alwaysOnTop = command - kOnTopOn;
            return true;
        case kFlashingOn:
        case kFlashingOff:
        case kFlashingDefault:
            return feature(settings::kFlashing, command - kFlashingOn);
        case kEmoticonsOn:
        case kEmoticonsOff:
        case kEmoticonsDefault:
            return feature(settings::kEmoticons, command - kEmoticonsOn);
        case kSmileChimesOn:
            return feature(settings::kSmileChimes, 0);
        case kSmileChimesOff:
            return feature(settings::kSmileChimes, 1);
        case kSmileChimesDefault:
            return feature(settings::kSmileChimes, 2);
        // Sounds use the opposite values and have no default: 1 is on and 0 is off, as
        // loadOwnSettings reads them. soundsOff is set as well, so that it agrees with the feature
        // without a reload.
        case kSoundsOn:
        case kSoundsOff:
            own.soundsOff = command == kSoundsOff;
            return feature(settings::kSounds, own.soundsOff ? 0 : 1);
        case kTextFormattingOn:
        case kTextFormattingOff:
        case kTextFormattingDefault:
            return feature(settings::kTextFormatting, command - kTextFormattingOn);
        case kCloseAfterSendOn:
        case kCloseAfterSendOff:
        case kCloseAfterSendDefault:
            return feature(settings::kCloseAfterSend, command - kCloseAfterSendOn);
        default:
            return false;
    }
}

}  // namespace talk::window
