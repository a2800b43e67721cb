/*
 * Keeps the nicks in a list with a case-folding index beside it and cycles through those that
 * begin with a kept prefix; two free functions read plain text and a command word out of the edit
 * box.
 */
#include "richtext/edit/nick_completion.h"

#include <algorithm>

#include "base/ascii.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {

void NickCompletion::addWord(std::string_view word) {
    if (index_.contains(word)) {
        return;
    }
    // The key views the list's own copy, since the caller's text may not last; list nodes stay put
    // while others come and go.
    const auto added = words_.emplace(words_.end(), word);
    index_.emplace(*added, added);
}

void NickCompletion::removeWord(std::string_view word) {
    const auto found = index_.find(word);
    if (found == index_.end()) {
        return;
    }
    const auto at = found->second;
    // The index entry goes first, because its key views the string that the list erase destroys.
    index_.erase(found);
    words_.erase(at);
}

std::optional<std::string> NickCompletion::complete(std::string_view typed) {
    // After the first Tab the typed text may already be a completed nick, so the kept prefix picks
    // the matches.
    const std::string prefix = prefix_.value_or(std::string(typed));
    std::vector<const std::string*> matches;
    for (const std::string& word : words_) {
        if (base::startsWithFolded(word, prefix)) {
            matches.push_back(&word);
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    prefix_ = prefix;
    const int wanted = position_ + 1;
    position_ = wanted < static_cast<int>(matches.size()) ? wanted : 0;
    return *matches[static_cast<std::size_t>(position_)];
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
    // Without a blank the whole text is the word: "/join room" gives "/join".
    return std::string(plainText.substr(0, plainText.find(' ')));
}

}  // namespace richtext
