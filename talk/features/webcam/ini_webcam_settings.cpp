#include "talk/features/webcam/ini_webcam_settings.h"

#include <string>

namespace talk::webcam {

std::optional<int> IniWebcamSettings::readInt(std::string_view section, std::string_view key) const {
    if (!ini_.find(std::string(section), std::string(key))) {
        return std::nullopt;
    }
    return ini_.readInt(std::string(section), std::string(key), 0);
}

void IniWebcamSettings::writeInt(std::string_view section, std::string_view key, int value) {
    ini_.writeInt(std::string(section), std::string(key), value);
}

}  // namespace talk::webcam
