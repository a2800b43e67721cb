/*
 * Builds the lines in two passes: the first gathers the offered connections, the second compares
 * each with the whole set to see how much must be added to tell it apart. Connections that are not
 * offered therefore never lengthen a line.
 */
#include "irc/dialogs/framework/connection_choices.h"

#include "base/ascii.h"

#include <algorithm>

namespace irc::dialogs {
namespace {

std::string nameOf(const Connection& connection, ChoiceName name) {
    return name == ChoiceName::Host ? connection.host : connection.serverName.value_or(connection.host);
}

bool offered(const Connection& connection, ChoiceName name) {
    return connection.state == LinkState::Connected && (name == ChoiceName::Host || connection.registered);
}

}  // namespace

std::vector<ConnectionChoice> connectionChoices(EngineState& state, ChoiceName name) {
    struct Offered {
        int id;
        std::string name;
        std::string nick;
    };
    std::vector<Offered> all;
    for (const auto& connection : state.connections.all()) {
        if (offered(*connection, name)) {
            all.push_back({connection->id, nameOf(*connection, name), connection->nick});
        }
    }
    const auto sharing = [&](const Offered& one, bool byNick) {
        // The count includes the line itself, so a shared name gives at least 2. Case is folded in
        // the comparison.
        return std::count_if(all.begin(), all.end(), [&](const Offered& other) {
                   return base::equalsFolded(other.name, one.name) &&
                          (!byNick || base::equalsFolded(other.nick, one.nick));
               }) > 1;
    };
    std::vector<ConnectionChoice> choices;
    choices.reserve(all.size());
    for (const Offered& one : all) {
        std::string text = one.name;
        if (sharing(one, false)) {
            text += " (" + one.nick;
            // Three lines of one name with nicks ann, ann and bob and ids 1, 2 and 3 end in "(ann,
            // 1)", "(ann, 2)" and "(bob)".
            if (sharing(one, true)) {
                text += ", " + std::to_string(one.id);
            }
            text += ")";
        }
        choices.push_back({one.id, std::move(text)});
    }
    return choices;
}

}  // namespace irc::dialogs
