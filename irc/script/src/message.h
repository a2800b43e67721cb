#pragma once
/// Fills the placeholders of one of the interpreter's own message texts. The pattern is always a
/// literal of ours; the values (names, texts from scripts and servers) are copied in as they are.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace script {

/// %s takes a text, %d an integer and %c a character, in order.
using MessageArgument = std::variant<std::string_view, std::int64_t, char>;

std::string formatMessage(std::string_view pattern, std::initializer_list<MessageArgument> arguments);

}  // namespace script
