#pragma once
/// The webcam's few talk.ini values, through a narrow door: the Windows build reads and writes
/// talk.ini, tests keep the values in memory. Keys that come from outside pass `base::iniKey` first.

#include <optional>
#include <string_view>

namespace talk::webcam {

class WebcamSettings {
public:
    virtual ~WebcamSettings() = default;
    virtual std::optional<int> readInt(std::string_view section, std::string_view key) const = 0;
    virtual void writeInt(std::string_view section, std::string_view key, int value) = 0;
};

/// Section "Webcam", key "Source": the capture driver's slot.
inline constexpr std::string_view kSourceSection = "Webcam";
inline constexpr std::string_view kSourceKey = "Source";
/// Section "Webcam-AlwaysOnTop": "My Webcam" for the own window, the user's name for a remote one.
inline constexpr std::string_view kOnTopSection = "Webcam-AlwaysOnTop";
inline constexpr std::string_view kOwnWindowKey = "My Webcam";

}  // namespace talk::webcam
