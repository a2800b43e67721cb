#include "irc/engine/pending_records.h"

#include <limits>

namespace irc {

int PendingRecords::add() {
    // Ids count up and wrap to 0; -1 is never an id, and a number still pending is skipped.
    int id = nextId_;
    while (ids_.contains(id)) {
        id = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    }
    nextId_ = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    ids_.insert(id);
    return id;
}

bool PendingRecords::release(int id) {
    return id != -1 && ids_.erase(id) > 0;
}

}  // namespace irc
