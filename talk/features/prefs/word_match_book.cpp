#include "talk/features/prefs/word_match_book.h"

#include <algorithm>
#include <utility>

namespace talk::prefs {

WordMatchBook::WordMatchBook(std::vector<wordmatch::WordMatchEntry> entries) : entries_(std::move(entries)) {
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        keys_.push_back(nextKey_++);
    }
}

const wordmatch::WordMatchEntry* WordMatchBook::find(WordEntryKey key) const {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    return found != keys_.end() ? &entries_[static_cast<std::size_t>(found - keys_.begin())] : nullptr;
}

wordmatch::WordMatchEntry* WordMatchBook::find(WordEntryKey key) {
    return const_cast<wordmatch::WordMatchEntry*>(std::as_const(*this).find(key));
}

WordEntryKey WordMatchBook::append(wordmatch::WordMatchEntry entry) {
    entries_.push_back(std::move(entry));
    keys_.push_back(nextKey_);
    return nextKey_++;
}

void WordMatchBook::remove(WordEntryKey key) {
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) {
        return;
    }
    entries_.erase(entries_.begin() + (found - keys_.begin()));
    keys_.erase(found);
}

void WordMatchBook::edit(WordEntryKey key, bool addMode) {
    if (editors_ == nullptr || find(key) == nullptr) {
        return;
    }
    if (!editors_->showAgain(key)) {
        editors_->open(key, addMode);
    }
}

wordmatch::EditorServices WordMatchBook::editorServices(WordEntryKey key,
                                                        std::function<void(std::string_view)> declareEvent,
                                                        std::function<void()> markDirty) {
    wordmatch::EditorServices services;
    services.findEntry = [this, key] { return find(key); };
    services.removeEntry = [this, key] { remove(key); };
    services.declareEvent = std::move(declareEvent);
    services.markDirty = std::move(markDirty);
    return services;
}

}  // namespace talk::prefs
