/*
 * Keeps the connection records, finds them by id, host or announced server name, and sorts server
 * version texts into kinds. Each record sits on the heap behind a unique_ptr, so its address holds
 * while others come and go; a pointer from find or snapshot dies with remove.
 */
#include "irc/engine/net/connection.h"

#include "base/ascii.h"

namespace irc {

Connection& Connections::create(int id, std::string_view host) {
    auto connection = std::make_unique<Connection>();
    connection->id = id;
    connection->host = std::string(host);
    // Inserting at the front keeps the list newest first, so when two connections share a host,
    // findByHost gives the newer one.
    list_.insert(list_.begin(), std::move(connection));
    return *list_.front();
}

Connection* Connections::find(int id) {
    for (const auto& connection : list_) {
        if (connection->id == id) {
            return connection.get();
        }
    }
    return nullptr;
}

Connection* Connections::findByHost(std::string_view host) {
    for (const auto& connection : list_) {
        if (base::equalsFolded(connection->host, host)) {
            return connection.get();
        }
    }
    return nullptr;
}

Connection* Connections::findByServerName(std::string_view name) {
    for (const auto& connection : list_) {
        if (connection->serverName && *connection->serverName == name) {
            return connection.get();
        }
    }
    return nullptr;
}

void Connections::remove(int id) {
    std::erase_if(list_, [&](const auto& connection) { return connection->id == id; });
}

std::vector<Connection*> Connections::snapshot() const {
    std::vector<Connection*> result;
    for (const auto& connection : list_) {
        result.push_back(connection.get());
    }
    return result;
}

int serverKindFromVersion(std::string_view version) {
    if (!version.starts_with("2.8/")) {
        if (version.starts_with("u")) {
            return 3;
        }
        if (version.starts_with("bahamut")) {
            return 4;
        }
        return 5;
    }
    const std::string_view after = version.substr(4);
    if (!after.starts_with("hybrid-")) {
        return 1;
    }
    // The character after the prefix decides: 2.8/hybrid-6.3 leaves hybrid-6.3, whose character 7
    // is '6', so kind 2; a bare hybrid- fails the size test and gives 1.
    return after.size() > 7 && after[7] == '6' ? 2 : 1;
}

}  // namespace irc
