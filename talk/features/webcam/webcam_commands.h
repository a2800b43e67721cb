#pragma once
/// The commands of the camera windows' menus and the host commands they pass on.

#include <cstdint>

namespace talk::webcam {

enum CameraCommand : std::int32_t {
    kPauseCommand = 100,
    kOnlineCommand = 101,
    kViewersCommand = 102,
    kCaptureCommand = 103,
    kExploreCommand = 104,
    kOnTopCommand = 105,
    kRestartCommand = 106,
    kHideCommand = 107,
    kCloseCommand = 40011,
    kHelpCommand = 40075,
    kAboutCommand = 40076,
};

/// The host window's own commands that Help and About send.
enum HostWindowCommand : std::int32_t {
    kHostHelp = 40012,
    kHostAbout = 40011,
};

/// The folder of captured pictures, in the configuration directory.
inline constexpr const char* kCapturedImagesFolder = "Captured Images";

}  // namespace talk::webcam
