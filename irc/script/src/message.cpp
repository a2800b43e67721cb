/*
 * Builds a message by copying the pattern and putting the next argument in place of a '%' and the
 * character after it.
 */
#include "message.h"

namespace script {

std::string formatMessage(std::string_view pattern, std::initializer_list<MessageArgument> arguments) {
    std::string out;
    out.reserve(pattern.size() + 32);
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the end of the pattern, or one met after the arguments have run out, is copied
        // as it stands.
        if (c != '%' || i + 1 >= pattern.size() || next == arguments.end()) {
            out.push_back(c);
            continue;
        }
        const char directive = pattern[++i];
        const MessageArgument& argument = *next++;
        // The argument's own type picks the format; the character after '%' is just skipped.
        if (const auto* text = std::get_if<std::string_view>(&argument)) {
            out.append(*text);
        } else if (const auto* number = std::get_if<std::int64_t>(&argument)) {
            out.append(std::to_string(*number));
        } else {
            out.push_back(std::get<char>(argument));
        }
        (void)directive;
    }
    return out;
}

}  // namespace script
