#pragma once
/// The DNS command's lookups: each runs on a worker of the network with its own copy of the text,
/// and its answer, matched by ticket, goes to the console of the connection that asked, or is
/// dropped when that connection has gone meanwhile.

#include "irc/engine/net/network.h"
#include "irc/engine/state/lookup_queue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace irc {

struct EngineState;
struct Connection;

struct NameLookup {
    int connectionId = 0;
    std::string text;
    bool reverse = false;
    /// The answer becomes the profile's IP address instead of a status line.
    bool store = false;
};

class NameLookups {
public:
    std::uint64_t add(NameLookup lookup);
    std::optional<NameLookup> take(std::uint64_t ticket);
    /// The connection is gone: its answers are dropped when they come.
    void dropConnection(int connectionId);

private:
    std::unordered_map<std::uint64_t, NameLookup> pending_;
    std::uint64_t lastTicket_ = 0;
};

/// Digits and dots only: an address to look up backwards.
bool looksNumeric(std::string_view text);

/// Starts a lookup for `text` on the connection: backwards for an address, else forwards.
void startNameLookup(EngineState& state, const Connection& connection, std::string text, bool store);
/// The answer to a name lookup of a nick (the DNS command's, or the own address's after the
/// welcome): resolves the host of the user@host, or, for the own address, stores an address as it
/// stands. The caller has taken the entry out of its queue.
void lookupNameDone(EngineState& state, Connection& connection, const LookupEntry& lookup,
                    const std::string& userHost);
/// An answer came back from the network.
void onLookedUp(EngineState& state, const LookedUp& answer);

}  // namespace irc
