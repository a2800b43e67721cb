#include "talk/core/window/mention.h"

#include "base/ascii.h"
#include "talk/core/text/replace_text.h"

namespace talk::window {
namespace {

bool onlyNonLetters(std::string_view text) {
    for (const char c : text) {
        if (base::isAsciiAlpha(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool containsWord(std::string_view text, std::string_view nick) {
    if (nick.empty()) {
        return false;
    }
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        for (std::size_t at = text::findText(word, nick, 0, text::SearchMode::IgnoreCase);
             at != std::string_view::npos;
             at = text::findText(word, nick, at + 1, text::SearchMode::IgnoreCase)) {
            if (onlyNonLetters(word.substr(0, at)) && onlyNonLetters(word.substr(at + nick.size()))) {
                return true;
            }
        }
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    }
    return false;
}

}  // namespace talk::window
