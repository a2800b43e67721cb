#include "talk/features/webcam/webcam_texts.h"

#include <cstdio>

#include "base/safe_name.h"

namespace talk::webcam {
namespace {

constexpr std::string_view kRemovedFromNames = "\\/:*?\"<>|";

/// "MM-DD-YYYY - hh-mm-ss.jpg".
std::string stampedSuffix(const base::CivilTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d-%lld - %02d-%02d-%02d.jpg", time.month, time.day,
                  static_cast<long long>(time.year), time.hour, time.minute, time.second);
    return text;
}

}  // namespace

std::string ownStatusText(std::string_view override, bool online, bool paused, int viewers) {
    if (!override.empty()) {
        return std::string(override);
    }
    if (!online) {
        return "Offline.";
    }
    if (paused) {
        return "Paused.";
    }
    return std::to_string(viewers) + (viewers == 1 ? " user connected." : " users connected.");
}

std::string lastImageText(const base::CivilTime& time) {
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "Last image at (%02d:%02d:%02d %s)", hour, time.minute, time.second,
                  time.hour < 12 ? "AM" : "PM");
    return text;
}

std::string ownCaptureFileName(const base::CivilTime& time) {
    return "MyWebCam - " + stampedSuffix(time);
}

std::string remoteCaptureFileName(std::string_view user, const base::CivilTime& time) {
    return userFileName(user) + " - " + stampedSuffix(time);
}

std::string userFileName(std::string_view user) {
    std::string kept;
    for (const char c : user) {
        if (kRemovedFromNames.find(c) == std::string_view::npos) {
            kept += c;
        }
    }
    return base::safeFileName(kept);
}

std::string remotePictureFileName(std::string_view user) {
    return "webcam-" + userFileName(user);
}

}  // namespace talk::webcam
