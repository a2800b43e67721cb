#pragma once
/// File names across DCC: the name we offer for a local file, and the local name we give a file a
/// peer offers, which never leaves the folder it is written to.

#include <string>
#include <string_view>

namespace irc::dcc {

/// The name a peer's offered file gets here: its leading run of dots and separators becomes '_'
/// (so "../x/../y" is "___x_.._y"), then the safe-name rule: separators, `" : * ? < > |` and
/// control bytes become '_', and a device name gets a leading '_'.
std::string receivedFileName(std::string_view offered);

/// The name a local file is offered under: the part after the last backslash (or slash), each blank
/// turned into '_' when `stripSpaces` is on.
std::string offeredFileName(std::string_view path, bool stripSpaces);

}  // namespace irc::dcc
