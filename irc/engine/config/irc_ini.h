#pragma once
/// irc.ini: the settings that are stored, in the section "IRC Engine". One table serves reading
/// and writing; a key the file lacks takes the file's own default, which holds over the settings
/// table's. A last server of "0" means none.

#include "irc/engine/config/ini_text.h"
#include "irc/engine/config/settings.h"

#include <string>
#include <vector>

namespace irc {

inline constexpr std::string_view kIrcIniSection = "IRC Engine";
inline constexpr std::string_view kLastServerKey = "last_server";
/// What irc.ini holds for "no last server".
inline constexpr std::string_view kNoLastServer = "0";

/// The whole file, lines ending in CR LF.
std::string writeIrcIni(const Settings& settings);

/// Sets every stored variable from the file or its default; returns the lines of the values the
/// settings refused (those variables keep their values).
std::vector<std::string> readIrcIni(const IniText& ini, Settings& settings);

}  // namespace irc
