#pragma once
/// Text of a medium that speaks UTF-8 made into the 8-bit text of the markup. A character the
/// code page cannot show becomes its default character and never a look-alike: a best fit would
/// turn a full-width "<" into a live "<" and so into a code.

#include <string>
#include <string_view>

namespace talk::text {

class CharsetConverter {
public:
    virtual ~CharsetConverter() = default;
    virtual std::string fromUtf8(std::string_view utf8) const = 0;
    /// The 8-bit text as UTF-8, for a medium that reads nothing else.
    virtual std::string toUtf8(std::string_view text) const = 0;
};

/// The medium that takes the user's lines in UTF-8.
inline constexpr int kUtf8Medium = 3;

/// Code page 1252's neighbour that needs no table: U+0000 to U+00FF stay themselves, everything
/// else (and every malformed sequence) becomes "?". The native builds use it.
class Latin1Converter : public CharsetConverter {
public:
    std::string fromUtf8(std::string_view utf8) const override;
    std::string toUtf8(std::string_view text) const override;
};

/// The system's ANSI code page, without best-fit characters. Windows builds only.
class AnsiConverter : public CharsetConverter {
public:
    std::string fromUtf8(std::string_view utf8) const override;
    std::string toUtf8(std::string_view text) const override;
};

}  // namespace talk::text
