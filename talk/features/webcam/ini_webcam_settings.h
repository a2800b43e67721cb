#pragma once
/// The webcam's values in talk.ini, read and written through the system's profile functions.

#include "talk/features/webcam/webcam_settings.h"
#include "win32/ini_file.h"

namespace talk::webcam {

class IniWebcamSettings : public WebcamSettings {
public:
    explicit IniWebcamSettings(std::string talkIniPath) : ini_(std::move(talkIniPath)) {}

    std::optional<int> readInt(std::string_view section, std::string_view key) const override;
    void writeInt(std::string_view section, std::string_view key, int value) override;

private:
    win32::IniFile ini_;
};

}  // namespace talk::webcam
