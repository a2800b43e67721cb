#include "irc/engine/net/name_lookups.h"

#include "irc/engine/engine_state.h"

namespace irc {

std::uint64_t NameLookups::add(NameLookup lookup) {
    const std::uint64_t ticket = ++lastTicket_;
    pending_.emplace(ticket, std::move(lookup));
    return ticket;
}

std::optional<NameLookup> NameLookups::take(std::uint64_t ticket) {
    const auto found = pending_.find(ticket);
    if (found == pending_.end()) {
        return std::nullopt;
    }
    NameLookup lookup = std::move(found->second);
    pending_.erase(found);
    return lookup;
}

void NameLookups::dropConnection(int connectionId) {
    std::erase_if(pending_, [&](const auto& entry) { return entry.second.connectionId == connectionId; });
}

bool looksNumeric(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos;
}

void startNameLookup(EngineState& state, const Connection& connection, std::string text, bool store) {
    const bool reverse = looksNumeric(text);
    if (reverse && !parseDottedAddress(text)) {
        state.status(connection, "*** Failed to resolve " + text + "; invalid hostname.");
        return;
    }
    const std::uint64_t ticket = state.nameLookups.add(
        NameLookup{.connectionId = connection.id, .text = text, .reverse = reverse, .store = store});
    state.later([ticket, text = std::move(text), reverse](Outside& outside) {
        outside.network.lookUp(ticket, text, reverse);
    });
}

void lookupNameDone(EngineState& state, Connection& connection, const LookupEntry& lookup,
                    const std::string& userHost) {
    const std::size_t at = userHost.find('@');
    if (at == std::string::npos) {
        state.status(connection, "*** Invalid hostmask for user " + lookup.subject + " (" + userHost + ")\n");
        return;
    }
    std::string host = userHost.substr(at + 1);
    const bool ownAddress = lookup.kind == kLookupForOwnAddress;
    if (ownAddress && looksNumeric(host)) {
        if (parseDottedAddress(host) && connection.profile) {
            connection.profile->ipAddress = host;
        }
        return;
    }
    startNameLookup(state, connection, std::move(host), ownAddress);
}

void onLookedUp(EngineState& state, const LookedUp& answer) {
    const std::optional<NameLookup> lookup = state.nameLookups.take(answer.ticket);
    if (!lookup) {
        return;
    }
    Connection* connection = state.connections.find(lookup->connectionId);
    if (connection == nullptr) {
        return;
    }
    if (!answer.answer) {
        state.status(*connection, "*** Failed to resolve " + lookup->text + ".");
        return;
    }
    if (lookup->store) {
        if (connection->profile) {
            connection->profile->ipAddress = *answer.answer;
        }
        return;
    }
    state.status(*connection, "*** " + lookup->text + " resolved to " + *answer.answer + ".");
}

}  // namespace irc
