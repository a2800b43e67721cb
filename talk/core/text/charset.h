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
};

/// Code page 1252's neighbour that needs no table: U+0000 to U+00FF stay themselves, everything
/// else (and every malformed sequence) becomes "?". The native builds use it.
class Latin1Converter : public CharsetConverter {
public:
    std::string fromUtf8(std::string_view utf8) const override;
};

/// The system's ANSI code page, without best-fit characters. Windows builds only.
class AnsiConverter : public CharsetConverter {
public:
    std::string fromUtf8(std::string_view utf8) const override;
};

}  // namespace talk::text
