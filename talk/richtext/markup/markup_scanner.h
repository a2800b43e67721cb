#pragma once
/// The one reader of the inline markup. Every component that looks at markup (painting, wrapping,
/// measuring, plain-text conversion, search, HTML export, the edit engine) reads it through
/// `readCode`, so they all agree on where a code starts and ends, on case (selectors are read
/// without regard to case) and on unknown codes (swallowed: two bytes, three after "<\").
///
/// A code that the string cuts short (a colour with too few digits, a link without its 0x01) runs
/// to the end of the string and is flagged `cut`; readers give it no effect.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace richtext {

inline constexpr char kParameterEnd = '\x01';
inline constexpr char kSoftBreak = '\x06';
inline constexpr char kParagraphEnd = '\t';

/// What one item of markup is. The numbers of the kinds that `tokenizeMarkup` reports are those of
/// `MarkupKind`; this is the finer classification readers switch on.
enum class CodeType {
    Plain,         ///< one drawable byte
    ParagraphEnd,  ///< TAB
    SoftBreak,     ///< byte 6, outside any code
    Literal,       ///< "<<", a drawable "<"
    Normal,        ///< "<n", ends invisible text
    BoldOn,
    BoldOff,
    ItalicOn,
    ItalicOff,
    UnderlineOn,
    UnderlineOff,
    Invisible,  ///< "<i"
    Tab,        ///< "<t"
    SetIndent,  ///< "<s" and one character
    TextColour,
    BackColour,
    Size,
    NickLink,
    Link,
    LinkEnd,
    Picture,
    Unknown,  ///< a selector outside the table, a cut code, or a lone "<" at the end
};

/// The number `tokenizeMarkup` reports for a run beginning with a code.
enum class MarkupKind : int {
    Text = 0,
    TextColour = 1,
    Tab = 2,
    NickLink = 3,
    BackColour = 4,
    SetIndent = 5,
    Invisible = 6,
    BoldOn = 7,
    ItalicOn = 8,
    UnderlineOn = 9,
    Size = 10,
    BoldOff = 17,
    ItalicOff = 18,
    UnderlineOff = 19,
    LinkEnd = 20,
    Link = 21,
    Picture = 22,
};

/// Colour escapes of the red group, as `Code::number` reports them.
inline constexpr int kColourRestore = -1;   ///< 999: back to the remembered colour / no back colour
inline constexpr int kColourRemember = -2;  ///< 998: remember the current text colour

struct Code {
    CodeType type = CodeType::Plain;
    std::size_t length = 1;  ///< bytes of the item, never past the string's end
    /// Colour as red + green * 256 + blue * 65536 (or an escape), or the size in tenths of a point.
    int number = 0;
    /// For NickLink, Link and Picture: the parameter without its 0x01.
    std::string_view parameter;
    bool cut = false;  ///< the string ended inside the code

    bool isCode() const { return type != CodeType::Plain && type != CodeType::SoftBreak; }
    /// Items the caret steps over and deletion removes: text, "<<", pictures and the paragraph end.
    bool isItem() const {
        return type == CodeType::Plain || type == CodeType::Literal || type == CodeType::Picture ||
               type == CodeType::ParagraphEnd;
    }
};

/// `readCode` for an item that starts with "<".
Code readCodeAfterMark(std::string_view text, std::size_t pos);

/// The end of the plain characters that start at `pos`: the first "<", TAB or soft break mark
/// from there, or the end of the text.
inline std::size_t plainRunEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] != '<' && text[pos] != kParagraphEnd && text[pos] != kSoftBreak) {
        ++pos;
    }
    return pos;
}

/// Reads the item that starts at `pos` (which must be below `text.size()`). Only a code is read
/// by a call: every other item is one byte, and most items are.
inline Code readCode(std::string_view text, std::size_t pos) {
    switch (text[pos]) {
        case '<':
            return readCodeAfterMark(text, pos);
        case kParagraphEnd:
            return Code{.type = CodeType::ParagraphEnd};
        case kSoftBreak:
            return Code{.type = CodeType::SoftBreak};
        default:
            return Code{};
    }
}

/// The code's kind number as `tokenizeMarkup` reports it (Text for anything that is not a code).
MarkupKind markupKindOf(CodeType type);

/// One run: at most one code, then the plain text after it up to the next "<".
struct MarkupRun {
    std::string text;  ///< drawable characters (soft breaks dropped, "<<" as "<")
    std::size_t consumed = 0;
    MarkupKind kind = MarkupKind::Text;
    int number = 0;             ///< colour or size, as `Code::number`
    std::string parameter;      ///< nick, link or picture parameter
    bool hasParameter = false;  ///< false for a picture before the skip position
    bool cut = false;
};

/// Reads the run at the start of `text`. Characters before `skip` are consumed but not copied,
/// and a picture before it yields no parameter.
MarkupRun tokenizeMarkup(std::string_view text, std::size_t skip = 0);

/// The code that starts at `pos`: empty at the end of the text, "\t" for TAB, the whole code
/// otherwise (a parameter code without its 0x01 runs to the end); nothing for plain text.
std::optional<std::string_view> getCodeAt(std::string_view text, std::size_t pos);

/// Doubles every "<": the escape that turns plain text into markup.
std::string escapeMarkup(std::string_view plain);

/// Formats the nine digits of a colour code from a Windows colour value.
std::string colourDigits(int colour);
/// "<fc" or "<bc" with nine digits; "<x" with four digits.
std::string textColourCode(int colour);
std::string backColourCode(int colour);
std::string sizeCode(int size);

/// Removes an off code followed directly by the on code of the same style ("<\h<h"), which
/// joining lines leaves behind and which changes nothing.
std::string mergeRedundantPairs(std::string_view markup);

}  // namespace richtext
