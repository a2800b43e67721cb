#pragma once
/// What a profile folder gets the first time the host starts with it.

#include <string>

namespace host {

/// Writes talk.ini when the profile has none: status windows shown, and windows of a size to read
/// and type in (the message-window plug-in's own defaults are small). An existing file is kept.
void prepareNewProfile(const std::string& profileFolder);

}  // namespace host
