#pragma once
/// Cuts the bytes of a script into tokens, one per call, and counts its lines. Words are read whole:
/// a keyword is a keyword only as a word of its own, so `counter` and `interval` are identifiers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "builtin_table.h"

namespace script {

enum class TokenKind : std::uint8_t {
    End,
    Number,
    Identifier,
    String,
    Int,
    ArgList,
    StringType,
    If,
    Else,
    For,
    While,
    Null,
    Return,
    Void,
    Break,
    Print,
    Builtin,
    Equal,         ///< ==
    NotEqual,      ///< !=
    LessEqual,     ///< <=
    GreaterEqual,  ///< >=
    AndAnd,
    OrOr,
    CharNewline,  ///< the four characters '\n'
    CharBlank,    ///< the three characters ' '
    Punctuation,  ///< any other byte below 128, in `character`
    Invalid,      ///< a byte above 127 outside a literal or comment
};

struct Token {
    TokenKind kind = TokenKind::End;
    char character = 0;
    std::int32_t number = 0;
    std::optional<std::string> text;  ///< identifier or string literal (none: unterminated)
    script::Builtin builtin = script::Builtin::Abs;
    int line = 1;  ///< the line counter once the token was read

    bool is(char c) const { return kind == TokenKind::Punctuation && character == c; }
};

class Scanner {
public:
    explicit Scanner(std::string_view source) : source_(source) {}
    Token next();
    int line() const { return line_; }

private:
    int peekByte(std::size_t ahead = 0) const;
    void skipBlanksAndComments();
    Token readWord();
    Token readNumber();
    Token readString();

    std::string_view source_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace script
