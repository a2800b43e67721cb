/*
 * Carries out menu and toolbar commands for one message window by passing each id to the part that
 * owns the work. An id is tried first as a medium command, then as a plain settings choice, and
 * last in the switch, where an unknown id does nothing. Choices are written to the OwnSettings
 * object shared by reference with the window, and optionsState reads them back for the menu ticks.
 * Whatever needs the window itself goes through the WindowSide callbacks.
 */
#include "talk/core/window/window_commands.h"

#include <cstdint>
#include <ctime>

#include "base/civil_time.h"
#include "talk/core/window/file_dialog.h"
#include "talk/core/window/history_renderer.h"
#include "talk/core/window/window_choices.h"

namespace talk::window {
namespace {

/// The host's own commands that Help and About stand for.
constexpr WPARAM kHostHelpCommand = 40012;
constexpr WPARAM kHostAboutCommand = 40011;

// Windows gives the bias in minutes to add to local time to reach UTC, so it is negated and turned
// into seconds. With a Bias of -60 and a DaylightBias of -60 in summer, the sum is -120 and the
// offset passed on is +7200.
std::string localCtime() {
    const std::time_t now = std::time(nullptr);
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = ::GetTimeZoneInformation(&zone);
    const long bias = zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
    return base::formatCtime(
        base::civilFromUnix(static_cast<std::int64_t>(now), -static_cast<std::int64_t>(bias) * 60));
}

}  // namespace

// The logging tick comes from the log, which holds the current choice, not from the saved one in
// `own_`. Without a display control the background and transparency ticks are simply off.
OptionsState WindowCommands::optionsState() const {
    const richtext::DisplayControl* display = window_.display();
    OptionsState state;
    state.type = type_;
    state.alwaysOnTop = own_.alwaysOnTop;
    state.flashing = own_.features[settings::kFlashing];
    state.logging = log_.choice();
    state.timeStamp = own_.timeStamp;
    state.textFormatting = own_.features[settings::kTextFormatting];
    state.closeAfterSend = own_.features[settings::kCloseAfterSend];
    state.emoticons = own_.features[settings::kEmoticons];
    state.smileChimes = own_.features[settings::kSmileChimes];
    state.soundsOff = own_.soundsOff;
    state.ownFont = own_.fontFace.has_value();
    state.backgroundPicture = display != nullptr && display->backgroundShown();
    state.transparent = display != nullptr && display->transparent();
    return state;
}

void WindowCommands::run(int command) {
    const HWND native = window_.native();
    if (command >= kFirstMediumCommand && command <= kLastMediumCommand) {
        medium_.menuCommand(command, group_.ownNick().value_or(""), native);
        return;
    }
    // The choice is already stored in `own_` when this returns true, so the follow-up steps below
    // read the new value. Only always-on-top and sounds need one here.
    if (applyOptionChoice(own_, command)) {
        if (command >= kOnTopOn && command <= kOnTopDefault) {
            applyAlwaysOnTop();
        } else if (command == kSoundsOn || command == kSoundsOff) {
            // The tooltip names what the next click will do, while the state shows what holds now:
            // with sounds off it reads "Turn sounds on" and the state is 1.
            skin_.send("toolbar-mute", "setToolTip", own_.soundsOff ? "Turn sounds on" : "Turn sounds off");
            skin_.send("toolbar-mute", "setState", own_.soundsOff ? 1 : 0);
        }
        return;
    }
    switch (command) {
        case kBackgroundTransparent:
        case kBackgroundNone:
            look_.clearBackground(window_.display(), command == kBackgroundTransparent);
            return;
        case kBackgroundBitmap:
            look_.chooseBackground(native, window_.display());
            return;
        case kClearBuffer:
            window_.clearHistory();
            return;
        case kSaveBuffer:
            saveBuffer();
            return;
        case kCloseWindow:
            window_.close();
            return;
        case kLoggingOn:
            log_.choose(LoggingChoice::on);
            return;
        case kLoggingOff:
            log_.choose(LoggingChoice::off);
            return;
        case kLoggingDefault:
            log_.choose(LoggingChoice::byDefault);
            return;
        case kFontChoose:
            // Fonts are applied only when the chooser reports a choice; otherwise the history is
            // not laid out again.
            if (look_.chooseFont(native)) {
                applyFont();
            }
            return;
        case kFontDefault:
            look_.useMediumFont();
            applyFont();
            return;
        case kTimeStampOn:
        case kTimeStampOff:
        case kTimeStampDefault:
            // Relies on the three ids being consecutive in the order on, off, default, which gives
            // the choices 0, 1 and 2.
            chooseTimeStamp(command - kTimeStampOn);
            return;
        case kShowLog:
            log_.show(native);
            return;
        case kRemoveConnection:
            window_.removeConnection();
            return;
        case kBuddyIconClear:
            icon_.clear();
            medium_.clearBuddyIcon();
            return;
        case kBuddyIconSet:
            // The embedded nulls separate label from pattern, and the literal's own terminator
            // adds the second null that ends a filter list.
            if (const auto file = askForFile(native,
                                             "Graphic File Formats (*.gif,*.jpg,*.bmp,*.ico)\0"
                                             "*.gif;*.jpg;*.bmp;*.ico\0",
                                             false)) {
                icon_.show(*file);
            }
            return;
        case kHelp:
            ::SendMessageA(host_.hostWindow(), WM_COMMAND, kHostHelpCommand, 0);
            return;
        case kAbout:
            ::SendMessageA(host_.hostWindow(), WM_COMMAND, kHostAboutCommand, 0);
            return;
        case kFind:
            window_.showFind();
            return;
        case kAccountPreferences:
            medium_.openAccountPreferences(native);
            return;
        default:
            return;
    }
}

void WindowCommands::applyAlwaysOnTop() const {
    const bool on = own_.alwaysOnTop == 0 || (own_.alwaysOnTop == 2 && host_.alwaysOnTop());
    skin_.send(nullptr, "setAlwaysOnTop", on ? 1 : 0);
}

void WindowCommands::chooseTimeStamp(int chosen) {
    // The `window::` qualifier is needed because this member hides the free function of the same
    // name. Going from 2 to 0 while the global value is on stores the choice without a redraw, as
    // stamps are shown either way.
    const auto change = window::chooseTimeStamp(own_.timeStamp, chosen, host_.settings().timeStamps != 0);
    if (!change) {
        return;
    }
    own_.timeStamp = change->choice;
    if (change->redraw) {
        window_.redraw(true);
    }
}

void WindowCommands::saveBuffer() const {
    std::string filter;
    for (const auto& [label, pattern] : kBufferFilters) {
        // Each label and pattern is closed by its own null, and c_str() supplies the final extra
        // one. The string must therefore be passed on whole, not rebuilt from a plain C string.
        filter.append(label).push_back('\0');
        filter.append(pattern).push_back('\0');
    }
    const HWND native = window_.native();
    // When no file is chosen the function ends before the history is turned into text.
    const auto file = askForFile(native, filter.c_str(), true);
    if (!file) {
        return;
    }
    if (!appendBufferFile(*file, window_.bufferText(localCtime()))) {
        ::MessageBoxA(native, std::string(kBufferWriteError).c_str(),
                      std::string(kBufferWriteErrorCaption).c_str(), MB_OK);
    }
}

void WindowCommands::applyFont() {
    // The new font is set on both controls before the redraw, which discards the layouts because
    // lines measured in the old font no longer fit.
    look_.applyFont(window_.display(), window_.edit());
    window_.redraw(true);
}

}  // namespace talk::window
