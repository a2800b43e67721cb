#pragma once
/// The ids of the records handed to the host and not yet given back. The records themselves live
/// in the host bridge, which lays them out for the host and frees each when its id returns; here
/// the engine counts them, and reads sockets only while few are out, so that a burst is held back
/// instead of lost.

#include <cstddef>
#include <unordered_set>

namespace irc {

/// Above this many pending records the engine stops reading from servers.
inline constexpr std::size_t kMaxPendingRecords = 5000;

class PendingRecords {
public:
    /// A new id: never -1, and none still out.
    int add();
    /// False for -1 and unknown ids.
    bool release(int id);
    std::size_t size() const { return ids_.size(); }
    bool full() const { return ids_.size() >= kMaxPendingRecords; }
    void clear() { ids_.clear(); }

private:
    std::unordered_set<int> ids_;
    int nextId_ = 0;
};

}  // namespace irc
