#include "richtext/edit/nick_completion.h"

#include <algorithm>

#include "base/ascii.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {

void NickCompletion::addWord(std::string_view word) {
    const bool present = std::any_of(words_.begin(), words_.end(), [&](const std::string& known) {
        return base::equalsFolded(known, word);
    });
    if (!present) {
        words_.emplace_back(word);
    }
}

void NickCompletion::removeWord(std::string_view word) {
    const auto found = std::find_if(words_.begin(), words_.end(), [&](const std::string& known) {
        return base::equalsFolded(known, word);
    });
    if (found != words_.end()) {
        words_.erase(found);
    }
}

std::optional<std::string> NickCompletion::complete(std::string_view typed) {
    const std::string prefix = prefix_.value_or(std::string(typed));
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (base::startsWithFolded(words_[i], prefix)) {
            matches.push_back(i);
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    prefix_ = prefix;
    const int wanted = position_ + 1;
    position_ = wanted < static_cast<int>(matches.size()) ? wanted : 0;
    return words_[matches[static_cast<std::size_t>(position_)]];
}

std::string editPlainText(const std::vector<std::string>& paragraphs) {
    std::string out;
    for (const std::string& paragraph : paragraphs) {
        for (std::size_t pos = 0; pos < paragraph.size();) {
            const Code code = readCode(paragraph, pos);
            if (code.type == CodeType::Plain) {
                out += paragraph[pos];
            } else if (code.type == CodeType::Literal) {
                out += '<';
            } else if (code.type == CodeType::ParagraphEnd) {
                out += '\n';
            }
            pos += code.length;
        }
    }
    return out;
}

std::string commandWordOf(std::string_view plainText) {
    if (plainText.empty() || plainText.front() != '/') {
        return {};
    }
    return std::string(plainText.substr(0, plainText.find(' ')));
}

}  // namespace richtext
