#pragma once
/// Tab completion of nicks in the edit box: repeated Tabs cycle through the words that begin with
/// what was typed when the cycle began.

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ascii.h"

namespace richtext {

class NickCompletion {
public:
    NickCompletion() = default;
    // The index points into the list's own words.
    NickCompletion(const NickCompletion&) = delete;
    NickCompletion& operator=(const NickCompletion&) = delete;

    /// Adds a word unless an equal one (ignoring case) is there.
    void addWord(std::string_view word);
    void removeWord(std::string_view word);
    /// Any key but Tab ends the cycle; the next Tab starts a new one.
    void endCycle() { prefix_.reset(); }

    /// The word to put in place of `typed`, or nothing when none matches.
    std::optional<std::string> complete(std::string_view typed);

    /// In the order they were added.
    const std::list<std::string>& words() const { return words_; }

private:
    std::list<std::string> words_;
    /// Each word by its folded name: a crowd of nicks comes and goes without a walk over the others.
    std::unordered_map<std::string_view, std::list<std::string>::iterator, base::FoldedHash,
                       base::FoldedEqual>
        index_;
    std::optional<std::string> prefix_;
    int position_ = 0;
};

/// The plain text of the edit box's paragraphs: codes left out, "<<" as "<", a paragraph end as a
/// line feed, soft break marks dropped.
std::string editPlainText(const std::vector<std::string>& paragraphs);

/// The command word of a text that starts with "/" (up to its first blank), else empty.
std::string commandWordOf(std::string_view plainText);

}  // namespace richtext
