#pragma once
/// What choosing a window's time-stamp or logging option changes. Choices are tri-states
/// (0 on, 1 off, 2 default); the logging choice adds 3 and 4 for a default already resolved to
/// logging and to not logging.

#include <optional>

namespace talk::window {

/// A new time-stamp choice, and whether the history must be drawn again with it.
struct TimeStampChange {
    int choice;
    bool redraw;
};

/// Nothing when the choice is the current one; the history is redrawn only when what is shown
/// changes under the global "Time Stamps" value.
inline std::optional<TimeStampChange> chooseTimeStamp(int current, int chosen, bool globalOn) {
    if (current == chosen) {
        return std::nullopt;
    }
    const auto shown = [&](int choice) { return choice == 0 || (choice != 1 && globalOn); };
    return TimeStampChange{chosen, shown(current) != shown(chosen)};
}

enum class LoggingChoice { on = 0, off = 1, byDefault = 2 };
inline constexpr int kDefaultLogging = 3;
inline constexpr int kDefaultNotLogging = 4;

/// What the session log must do after a logging choice.
struct LoggingChange {
    int choice;       ///< stored before the log is started
    bool start;       ///< start the session log (which resolves 2 to 3 or 4)
    bool closeIfOff;  ///< after starting: close the log when the default resolved to 4
    bool close;       ///< close the log
};

inline std::optional<LoggingChange> chooseLogging(int current, LoggingChoice chosen) {
    switch (chosen) {
        case LoggingChoice::on:
            if (current == 0) {
                return std::nullopt;
            }
            return LoggingChange{0, current != kDefaultLogging, false, false};
        case LoggingChoice::off:
            if (current == 1) {
                return std::nullopt;
            }
            return LoggingChange{1, false, false, current != kDefaultNotLogging};
        case LoggingChoice::byDefault:
            if (current != 0 && current != 1) {
                return std::nullopt;
            }
            return LoggingChange{2, true, current == 0, false};
    }
    return std::nullopt;
}

}  // namespace talk::window
