#include "scanner.h"

#include <array>

#include "base/ascii.h"

namespace script {
namespace {

struct Keyword {
    std::string_view word;
    TokenKind kind;
};

constexpr Keyword kKeywords[] = {
    {"int", TokenKind::Int},      {"ArgList", TokenKind::ArgList}, {"string", TokenKind::StringType},
    {"if", TokenKind::If},        {"else", TokenKind::Else},       {"for", TokenKind::For},
    {"while", TokenKind::While},  {"NULL", TokenKind::Null},       {"return", TokenKind::Return},
    {"void", TokenKind::Void},    {"break", TokenKind::Break},     {"print", TokenKind::Print},
    {"printf", TokenKind::Print},
};

struct Operator {
    std::string_view text;
    TokenKind kind;
};

// Longest first, so that a character literal wins over the quote.
constexpr Operator kOperators[] = {
    {"'\\n'", TokenKind::CharNewline}, {"' '", TokenKind::CharBlank}, {"==", TokenKind::Equal},
    {"!=", TokenKind::NotEqual},       {"<=", TokenKind::LessEqual},  {">=", TokenKind::GreaterEqual},
    {"&&", TokenKind::AndAnd},         {"||", TokenKind::OrOr},
};

bool startsWord(char c) {
    return base::isAsciiAlpha(c) || c == '_';
}
bool continuesWord(char c) {
    return base::isAsciiAlnum(c) || c == '_';
}

}  // namespace

int Scanner::peekByte(std::size_t ahead) const {
    const std::size_t at = at_ + ahead;
    return at < source_.size() ? static_cast<unsigned char>(source_[at]) : -1;
}

void Scanner::skipBlanksAndComments() {
    while (at_ < source_.size()) {
        const char c = source_[at_];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at_;
        } else if (c == '\n') {
            ++at_;
            ++line_;
        } else if (c == '/' && peekByte(1) == '*') {
            // Comments do not nest; one left open runs to the end of the file.
            at_ += 2;
            while (at_ < source_.size() && !(source_[at_] == '*' && peekByte(1) == '/')) {
                if (source_[at_] == '\n') {
                    ++line_;
                }
                ++at_;
            }
            at_ = at_ < source_.size() ? at_ + 2 : at_;
        } else {
            return;
        }
    }
}

Token Scanner::next() {
    skipBlanksAndComments();
    Token token;
    if (at_ >= source_.size()) {
        token.line = line_;
        return token;
    }
    const char c = source_[at_];
    if (static_cast<unsigned char>(c) > 127) {
        ++at_;
        token.kind = TokenKind::Invalid;
        token.character = c;
    } else if (startsWord(c)) {
        token = readWord();
    } else if (base::isAsciiDigit(c)) {
        token = readNumber();
    } else if (c == '"') {
        token = readString();
    } else {
        token.kind = TokenKind::Punctuation;
        token.character = c;
        std::size_t length = 1;
        for (const Operator& op : kOperators) {
            if (source_.substr(at_, op.text.size()) == op.text) {
                token.kind = op.kind;
                length = op.text.size();
                break;
            }
        }
        at_ += length;
    }
    token.line = line_;
    return token;
}

Token Scanner::readWord() {
    const std::size_t start = at_;
    while (at_ < source_.size() && continuesWord(source_[at_])) {
        ++at_;
    }
    const std::string_view word = source_.substr(start, at_ - start);
    Token token;
    for (const Keyword& keyword : kKeywords) {
        if (keyword.word == word) {
            token.kind = keyword.kind;
            return token;
        }
    }
    if (const BuiltinSpec* spec = findBuiltin(word)) {
        token.kind = TokenKind::Builtin;
        token.builtin = spec->id;
        return token;
    }
    token.kind = TokenKind::Identifier;
    token.text = std::string(word);
    return token;
}

Token Scanner::readNumber() {
    // Digits past the 32-bit range wrap, as integer arithmetic does.
    std::uint32_t value = 0;
    while (at_ < source_.size() && base::isAsciiDigit(source_[at_])) {
        value = value * 10u + static_cast<std::uint32_t>(source_[at_] - '0');
        ++at_;
    }
    Token token;
    token.kind = TokenKind::Number;
    token.number = static_cast<std::int32_t>(value);
    return token;
}

Token Scanner::readString() {
    ++at_;  // the opening quote
    std::string text;
    bool ended = false;  // an escaped NUL ends the text, but not the literal
    Token token;
    token.kind = TokenKind::String;
    while (true) {
        if (at_ >= source_.size()) {
            return token;  // unterminated: no text
        }
        char c = source_[at_++];
        if (c == '\n') {
            ++line_;
            return token;
        }
        if (c == '"') {
            break;
        }
        if (c == '\\' && at_ < source_.size()) {
            const char e = source_[at_];
            if (e == 'n' || e == 'r' || e == 't' || e == '"' || e == '\\') {
                ++at_;
                c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            } else if (base::isAsciiDigit(e)) {
                unsigned code = 0;
                for (int digits = 0; digits < 3 && at_ < source_.size() && base::isAsciiDigit(source_[at_]);
                     ++digits) {
                    code = code * 10 + static_cast<unsigned>(source_[at_++] - '0');
                }
                c = static_cast<char>(code % 256);
                if (c == '\0') {
                    ended = true;
                }
            } else {
                continue;  // the backslash is dropped; the character is read again as it is
            }
        }
        if (!ended) {
            text.push_back(c);
        }
    }
    token.text = std::move(text);
    return token;
}

}  // namespace script
