#pragma once
/// The lines of a box that picks one of the user's connections: "Choose where to send the IM
/// from..." and the server boxes of the lookup editors. Each line keeps the id of its connection,
/// so that two connections to one server stay two choices.

#include "irc/engine/engine_state.h"

#include <string>
#include <vector>

namespace irc::dialogs {

struct ConnectionChoice {
    int connectionId = 0;
    std::string text;
    bool operator==(const ConnectionChoice&) const = default;
};

/// Which connections a box offers and by which name.
enum class ChoiceName {
    /// Connected ones, by the host the user connected to.
    Host,
    /// Connected and registered ones, by the name the server introduced itself with.
    ServerName,
};

/// One line per offered connection, in the list's order. A line shows the connection's name; where
/// two offered connections share it, each also shows its nick ("irc.example.net (ann)"), and where
/// that is shared too, its connection id.
std::vector<ConnectionChoice> connectionChoices(EngineState& state, ChoiceName name);

}  // namespace irc::dialogs
