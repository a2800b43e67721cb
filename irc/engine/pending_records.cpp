#include "irc/engine/pending_records.h"

#include <limits>

namespace irc {

int PendingRecords::add(Record record) {
    // Ids count up and wrap to 0; -1 is never an id, and a number still pending is skipped.
    int id = nextId_;
    while (records_.contains(id)) {
        id = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    }
    nextId_ = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    records_.emplace(id, std::move(record));
    return id;
}

bool PendingRecords::release(int id) {
    return id != -1 && records_.erase(id) > 0;
}

}  // namespace irc
