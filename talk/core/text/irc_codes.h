#pragma once
/// IRC's colour, bold and underline control bytes become markup. With text formatting off the
/// colours only restore the defaults and the style bytes vanish.

#include <string>
#include <string_view>

namespace talk::text {

enum class TextFormatting { Off, On };

inline constexpr int kNoIrcColour = -1;
inline constexpr int kDefaultIrcColour = 99;

/// The markup for an IRC colour pair; each index kNoIrcColour when absent.
std::string colourCodeMarkup(int text, int back, TextFormatting formatting);

/// Every 0x03 with its colour numbers becomes markup. A comma is taken only before a digit. A line
/// without 0x03 comes back as it was given, not copied.
std::string convertColourCodes(std::string markup, TextFormatting formatting);

/// 0x02 becomes "<h" and "<\h" alternately, 0x1F "<u" and "<\u"; 0x0F and 0x16 stay. A line
/// without either comes back as it was given.
std::string convertStyleCodes(std::string markup, TextFormatting formatting);

/// A text for a plain window text (a channel's topic in its header): the colour codes with their
/// numbers and every other control byte removed, a TAB shown as a blank.
std::string stripIrcCodes(std::string_view text);

/// The display normalisation of a line: soft breaks only after blanks, CR and backspace (and for
/// the engine, LF) as blanks, and TAB as blanks up to the next stop of eight characters. Applying
/// it twice gives the same text.
std::string escapeForDisplay(std::string_view markup, int mediumId);
/// The same normalisation appended to `out`.
void appendForDisplay(std::string& out, std::string_view markup, int mediumId);

}  // namespace talk::text
