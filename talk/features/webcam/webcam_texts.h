#pragma once
/// The texts the webcam windows show and the names of the files they write.

#include <string>
#include <string_view>

#include "base/civil_time.h"

namespace talk::webcam {

/// The status line of the own camera: the override when there is one, else "Offline.", "Paused."
/// or "N users connected." ("1 user connected.").
std::string ownStatusText(std::string_view override, bool online, bool paused, int viewers);

/// "Last image at (12:05:09 AM)": the 12-hour clock, 0 and 12 showing as 12.
std::string lastImageText(const base::CivilTime& time);

/// "MyWebCam - MM-DD-YYYY - hh-mm-ss.jpg", the hour on the 24-hour clock.
std::string ownCaptureFileName(const base::CivilTime& time);

/// "<user> - MM-DD-YYYY - hh-mm-ss.jpg" with the user's name made safe (`userFileName`).
std::string remoteCaptureFileName(std::string_view user, const base::CivilTime& time);

/// A remote user's name as part of a file name: \ / : * ? " < > | are removed, then whatever else
/// could not name a file (control bytes, trailing dots, device names) is made safe.
std::string userFileName(std::string_view user);

/// "webcam-<user>", the file a remote camera's last picture is kept in.
std::string remotePictureFileName(std::string_view user);

}  // namespace talk::webcam
