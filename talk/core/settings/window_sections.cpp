/*
 * Ties each kind of window value to a talk.ini section and reads or writes it under the one key
 * made when the object is created. Text comes in through read(), which caps its length; location()
 * and features() then scan its numbers over an array filled beforehand, so a short or damaged line
 * still yields a full set. saveWindowSettings writes in the other direction, and for some sections
 * an absent value removes the entry while for others it leaves the old one.
 */
#include "talk/core/settings/window_sections.h"

#include "base/ascii.h"
#include "base/safe_name.h"

namespace talk::settings {
namespace {

// Indexed by the enumerator's value, so the order must follow WindowSection: Container is 3 and
// finds "Container". A section added to one list must go to the same place in the other.
constexpr std::string_view kSectionNames[] = {
    "ChannelLocation",   "WindowFeatures",    "BitmapLocation", "Container",
    "BuddyIconChecksum", "BuddyIconFilename", "ChannelFont",    "ChannelFontSize",
};
constexpr std::string_view kNothingSaved = "no";

}  // namespace

std::string_view sectionName(WindowSection section) {
    return kSectionNames[static_cast<std::size_t>(section)];
}

WindowSettingsFile::WindowSettingsFile(IniStore& ini, std::string_view windowName)
    : ini_(ini), key_(base::iniKey(windowName)) {}

std::optional<std::string> WindowSettingsFile::read(WindowSection section) const {
    std::optional<std::string> value = ini_.read(sectionName(section), key_);
    if (value && value->size() > kMaxIniText) {
        value->resize(kMaxIniText);
    }
    return value;
}

void WindowSettingsFile::write(WindowSection section, std::string_view value) {
    ini_.write(sectionName(section), key_, value);
}

void WindowSettingsFile::remove(WindowSection section) {
    ini_.remove(sectionName(section), key_);
}

std::optional<Location> WindowSettingsFile::location() const {
    const std::optional<std::string> text = read(WindowSection::ChannelLocation);
    // A missing entry and the word "no" in any case both mean that nothing was saved.
    if (!text || base::equalsFolded(*text, kNothingSaved)) {
        return std::nullopt;
    }
    Location values;
    values.fill(-1);
    scanNumbers(*text, values);
    return values;
}

Features WindowSettingsFile::features(Features preset) const {
    // With no entry the defaults are scanned as "2,2,2,2,1,2" and replace the whole preset; the
    // preset shows through only where a saved text has fewer than six numbers.
    const std::string text = read(WindowSection::WindowFeatures).value_or(joinNumbers(kDefaultFeatures));
    Features values = preset;
    scanNumbers(text, values);
    return values;
}

void saveWindowSettings(WindowSettingsFile& file, const SavedWindowSettings& settings) {
    file.write(WindowSection::ChannelLocation, joinNumbers(settings.location));
    file.write(WindowSection::WindowFeatures, joinNumbers(settings.features));
    // In any other mode the section is left alone, so a picture chosen earlier stays in the file.
    if (settings.location[kBackgroundMode] == kBackgroundPicture && settings.backgroundFile) {
        file.write(WindowSection::BitmapLocation, *settings.backgroundFile);
    }
    if (settings.container && !base::equalsFolded(*settings.container, "away")) {
        file.write(WindowSection::Container, *settings.container);
    }
    file.write(WindowSection::BuddyIconChecksum, std::to_string(settings.buddyIconChecksum));
    if (settings.buddyIconFile) {
        file.write(WindowSection::BuddyIconFilename, *settings.buddyIconFile);
    } else {
        file.remove(WindowSection::BuddyIconFilename);
    }
    if (settings.ownFontFace) {
        file.write(WindowSection::ChannelFont, *settings.ownFontFace);
    } else {
        file.remove(WindowSection::ChannelFont);
    }
    file.write(WindowSection::ChannelFontSize, std::to_string(settings.ownFontSize));
}

}  // namespace talk::settings
