#pragma once
/// The value one script expression yields.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace script {

enum class ValueType : std::uint8_t { Void = 1, Integer, String, Char, Null, Function };

struct Value {
    ValueType type = ValueType::Void;
    std::int32_t integer = 0;
    char character = 0;
    /// A string's text (none: an unset string), or a function value's function name.
    std::optional<std::string> text;

    static Value makeVoid() { return {}; }
    static Value makeNull() { return {.type = ValueType::Null}; }
    static Value makeInteger(std::int32_t n) { return {.type = ValueType::Integer, .integer = n}; }
    static Value makeChar(char c) { return {.type = ValueType::Char, .character = c}; }
    static Value makeString(std::optional<std::string> text) {
        return {.type = ValueType::String, .text = std::move(text)};
    }
    static Value makeFunction(std::string name) {
        return {.type = ValueType::Function, .text = std::move(name)};
    }

    bool isInteger(std::int32_t n) const { return type == ValueType::Integer && integer == n; }
    bool isUnsetString() const { return type == ValueType::String && !text; }
    /// The text of a string, an unset string reading as empty.
    const std::string& textOrEmpty() const;
};

/// What an evaluation hands back: a value, or none when the script was halted, the evaluation was
/// abandoned, or a return or break is pending.
using Result = std::optional<Value>;

}  // namespace script
