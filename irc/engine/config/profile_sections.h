#pragma once
/// The profiles' sections of lists.ini, [profile 0], [profile 1], ... in list order. A section
/// without a name ends the reading; a missing text key leaves the profile's text as it is.

#include "irc/engine/config/ini_text.h"
#include "irc/engine/config/profiles.h"

#include <string>

namespace irc {

std::string writeProfileSections(const ProfileList& profiles);
/// Finds or adds each profile by name and keeps the saved order of the list.
void readProfileSections(const IniText& ini, ProfileList& profiles);

}  // namespace irc
