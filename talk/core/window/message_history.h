#pragma once
/// The records a message window has shown, oldest first, bounded by the "Buffer Size" setting.
/// Each record gets a sequence number on entry that is never reused, also after a clear.

#include <cstdint>
#include <deque>

#include "talk/core/routing/message_record.h"

namespace talk::window {

class MessageHistory {
public:
    static constexpr int kDefaultCapacity = 100;

    /// Stores the capacity (at least 1) and drops the oldest records over it; true when any went.
    bool setCapacity(int capacity);
    /// Numbers the record and appends it as the newest, dropping the oldest when over capacity.
    MessageRecord& append(RecordPtr record);

    /// Newest-first access: 0 is the newest; null outside the history.
    MessageRecord* newestAt(int index) const;
    /// Removes the record with this sequence number; false when it has left already.
    bool removeBySequence(std::int64_t sequence);
    void clear();

    int size() const { return static_cast<int>(records_.size()); }
    int capacity() const { return capacity_; }
    /// Records numbered below this have left the history (the display drops their lines).
    std::int64_t firstRetained() const { return firstRetained_; }
    std::int64_t lastAssigned() const { return lastAssigned_; }

    /// Oldest-first walk, for redrawing and saving.
    template <typename Visit>
    void forEachOldestFirst(Visit&& visit) const {
        for (const RecordPtr& record : records_) {
            visit(*record);
        }
    }

private:
    std::deque<RecordPtr> records_;
    int capacity_ = kDefaultCapacity;
    std::int64_t nextNumber_ = 0;
    std::int64_t firstRetained_ = 0;
    std::int64_t lastAssigned_ = 0;
};

}  // namespace talk::window
