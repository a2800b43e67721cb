/*
 * Holds the shown messages as owning pointers in a deque whose sequence numbers rise from front to
 * back, and moves firstRetained_ up as the oldest are dropped.
 */
#include "talk/core/window/message_history.h"

#include <algorithm>

namespace talk::window {

bool MessageHistory::setCapacity(int capacity) {
    capacity_ = std::max(capacity, 1);
    bool removed = false;
    while (static_cast<int>(records_.size()) > capacity_) {
        firstRetained_ = records_.front()->sequence + 1;
        records_.pop_front();
        removed = true;
    }
    firstRetained_ = std::min(firstRetained_, lastAssigned_);
    return removed;
}

// Numbering comes before the push, which keeps the rising order that removeBySequence searches.
// With capacity 3 and records 4, 5 and 6, appending 7 drops 4 and sets firstRetained_ to 5. The
// returned reference survives the drop, as capacity is at least 1 and the newest record stays.
MessageRecord& MessageHistory::append(RecordPtr record) {
    record->sequence = nextNumber_;
    lastAssigned_ = nextNumber_++;
    records_.push_back(std::move(record));
    MessageRecord& added = *records_.back();
    if (static_cast<int>(records_.size()) > capacity_) {
        firstRetained_ = records_.front()->sequence + 1;
        records_.pop_front();
    }
    return added;
}

MessageRecord* MessageHistory::newestAt(int index) const {
    if (index < 0 || index >= size()) {
        return nullptr;
    }
    return records_[records_.size() - 1 - static_cast<std::size_t>(index)].get();
}

void MessageHistory::removeNewestAt(int index) {
    if (index >= 0 && index < size()) {
        records_.erase(records_.end() - 1 - index);
    }
}

bool MessageHistory::removeBySequence(std::int64_t sequence) {
    // Sequence numbers rise along the deque, so the record is found by bisection.
    const auto it = std::lower_bound(records_.begin(), records_.end(), sequence,
                                     [](const RecordPtr& r, std::int64_t s) { return r->sequence < s; });
    if (it == records_.end() || (*it)->sequence != sequence) {
        return false;
    }
    // Leaves a gap in the numbering and does not move firstRetained_.
    records_.erase(it);
    return true;
}

void MessageHistory::clear() {
    records_.clear();
    firstRetained_ = lastAssigned_;
}

}  // namespace talk::window
