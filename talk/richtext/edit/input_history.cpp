/*
 * Keeps the sent lines oldest first behind one cursor, which runs from -1 after clear() to size();
 * only the values between name a line, so add() and newer() can rest one past the newest.
 */
#include "richtext/edit/input_history.h"

#include <algorithm>

namespace richtext {

void InputHistory::clear() {
    lines_.clear();
    cursor_ = -1;
}

void InputHistory::dropOldestBeyond(int limit) {
    while (size() > limit) {
        lines_.pop_front();
        // Indices shift down by one with each drop, so the cursor follows its line; at 0 its own
        // line is gone and it stays on the next.
        if (cursor_ > 0) {
            --cursor_;
        }
    }
}

void InputHistory::setCapacity(int capacity) {
    capacity = std::max(capacity, 0);
    if (capacity == capacity_) {
        return;
    }
    capacity_ = capacity;
    dropOldestBeyond(capacity_ + 1);
    cursor_ = std::min(cursor_, size());
}

void InputHistory::add(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Trimming before the push lets a capacity of 100 end at 101 lines.
    dropOldestBeyond(capacity_);
    lines_.emplace_back(text);
    cursor_ = size();
}

void InputHistory::moveCurrentToEnd() {
    if (cursor_ >= 0 && cursor_ < size()) {
        std::string line = std::move(lines_[static_cast<std::size_t>(cursor_)]);
        lines_.erase(lines_.begin() + cursor_);
        lines_.push_back(std::move(line));
    }
    cursor_ = size();
}

std::optional<std::string_view> InputHistory::current() const {
    if (cursor_ < 0 || cursor_ >= size()) {
        return std::nullopt;
    }
    return lines_[static_cast<std::size_t>(cursor_)];
}

void InputHistory::older() {
    cursor_ = std::max(cursor_ - 1, 0);
}

void InputHistory::newer() {
    cursor_ = std::min(cursor_ + 1, size());
}

}  // namespace richtext
