#pragma once
/// How the pages read and write the numbers and paths their edit boxes hold.

#include <optional>
#include <string>
#include <string_view>

namespace talk::prefs {

/// "% Visible" while it is typed: a number below 0 becomes "0" and one above 100 "100"; nothing
/// to replace otherwise.
std::optional<std::string> clampedPercentText(std::string_view text);

/// A size text in tenths of a point, read as the decimal it says and cut after the first decimal:
/// "8.2" is 82 and "9.05" is 90. Leading blanks and a sign are allowed, anything after the number
/// is ignored, and a text without a number is 0.
int tenthsFromText(std::string_view text);
/// Tenths of a point as the size box shows them: "8.2".
std::string textFromTenths(int tenths);
/// The whole points of a size text ("8.5" is 8), for the font dialog.
int wholePoints(std::string_view text);

/// The leading decimal number of a text, as `atoi` reads it (0 without one).
int leadingNumber(std::string_view text);
/// A digits-only box read as an unsigned number: 0 when it does not start with a digit.
int unsignedNumber(std::string_view text);

/// Where a received file would go: the folder with one "\" at its end, then "medium\",
/// "screenname\" and "sender\" for the boxes that are checked.
std::string examplePath(std::string_view folder, bool perMedium, bool perScreenName, bool perSender);

}  // namespace talk::prefs
