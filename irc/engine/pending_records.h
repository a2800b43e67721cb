#pragma once
/// Everything handed to the host stays alive until the host gives its id back. The engine reads
/// sockets only while few records are pending, so a burst is held back instead of lost.

#include "irc/engine/events.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <variant>

namespace irc {

/// Above this many pending records the engine stops reading from servers.
inline constexpr std::size_t kMaxPendingRecords = 5000;

class PendingRecords {
public:
    using Record = std::variant<std::shared_ptr<const HostEvent>, std::shared_ptr<const NickListChange>,
                                std::shared_ptr<const NamesEntry>>;

    int add(Record record);
    /// False for -1 and unknown ids.
    bool release(int id);
    std::size_t size() const { return records_.size(); }
    bool full() const { return records_.size() >= kMaxPendingRecords; }
    void clear() { records_.clear(); }

private:
    std::unordered_map<int, Record> records_;
    int nextId_ = 0;
};

}  // namespace irc
