#pragma once
/// The system dialogs behind the edit bar: the colour chooser, whose extra box takes the text
/// colour back to the control's own ("Default") or makes the back colour transparent
/// ("Transparent"), and the file chooser of a picture to send.

#include <windows.h>

#include <optional>
#include <string>

namespace richtext {

enum class ColourTarget { Text, Back };

/// The colour a chooser gives when its box is ticked for the back colour.
inline constexpr int kTransparentColour = -1;

/// The chosen colour (a COLORREF), `ownText` for a ticked "Default", `kTransparentColour` for a
/// ticked "Transparent"; nothing when the user cancels. One chooser is open at a time.
std::optional<int> chooseEditColour(HWND owner, ColourTarget target, COLORREF ownText);

/// The picture file the user picks, starting at `initial`; nothing on cancel.
std::optional<std::string> choosePictureFile(HWND owner, const std::string& initial);

}  // namespace richtext
