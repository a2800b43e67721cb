#pragma once
/// A message window's own settings in talk.ini: one section per kind of value, keyed by the
/// window's name. A peer chooses that name, so it becomes a key through base::iniKey for reading
/// and writing alike: "[bob]" cannot start a section, nor "a=b" end its key early.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "talk/core/settings/ini_store.h"

namespace talk::settings {

enum class WindowSection {
    ChannelLocation,
    WindowFeatures,
    BitmapLocation,
    Container,
    BuddyIconChecksum,
    BuddyIconFilename,
    ChannelFont,
    ChannelFontSize,
};

std::string_view sectionName(WindowSection section);

/// The values of "ChannelLocation", in order.
enum LocationValue {
    kLeft,
    kTop,
    kWidth,
    kHeight,
    kUnused,
    kLoggingChoice,
    kAlwaysOnTopChoice,
    kTimeStampChoice,
    kBackgroundMode,
    kConsoleHidden,
    kLocationValues,
};
/// The values of "WindowFeatures", in order.
enum FeatureValue {
    kFlashing,
    kEmoticons,
    kTextFormatting,
    kSmileChimes,
    kSounds,
    kCloseAfterSend,
    kFeatureValues
};

using Location = std::array<int, kLocationValues>;
using Features = std::array<int, kFeatureValues>;

/// The tri-state "follow the global setting", and the feature defaults with sounds on.
inline constexpr int kFollowGlobal = 2;
inline constexpr Features kDefaultFeatures = {kFollowGlobal, kFollowGlobal, kFollowGlobal, kFollowGlobal, 1,
                                              kFollowGlobal};
/// The background modes of the ninth location value.
inline constexpr int kBackgroundPicture = 1;
inline constexpr int kBackgroundTransparent = 2;
inline constexpr int kBackgroundNone = -1;

/// Reads and writes the sections of one window under the key made from its name at creation.
class WindowSettingsFile {
public:
    WindowSettingsFile(IniStore& ini, std::string_view windowName);

    const std::string& key() const { return key_; }

    std::optional<std::string> read(WindowSection section) const;
    void write(WindowSection section, std::string_view value);
    void remove(WindowSection section);

    /// The saved location, each missing value -1; nothing when none was saved ("no").
    std::optional<Location> location() const;
    /// The saved features over `preset`: a missing value keeps the preset's.
    Features features(Features preset = kDefaultFeatures) const;

private:
    IniStore& ini_;
    std::string key_;
};

/// What a window writes when it saves its settings.
struct SavedWindowSettings {
    Location location{};
    Features features = kDefaultFeatures;
    std::optional<std::string> backgroundFile;  ///< written while the background mode is 1
    std::optional<std::string> container;       ///< not written when none or "away"
    unsigned buddyIconChecksum = 0;
    std::optional<std::string> buddyIconFile;  ///< removed when none
    std::optional<std::string> ownFontFace;    ///< removed when none, so "Default" holds next time
    int ownFontSize = -1;
};

void saveWindowSettings(WindowSettingsFile& file, const SavedWindowSettings& settings);

/// Numbers joined with ",", as "%d,%d,..." writes them.
template <std::size_t N>
std::string joinNumbers(const std::array<int, N>& values) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return text;
}

}  // namespace talk::settings
