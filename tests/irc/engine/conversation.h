#pragma once
// An engine talking to scripted servers: `server.send` puts a line on the wire, `server.expect`
// runs the engine until it writes its next line and checks it.

#include "recording_host.h"
#include "scripted_network.h"

#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/engine.h"

#include <gtest/gtest.h>

namespace irc::testing {

/// The engine with the contact lists `Contacts` (`NoContacts` or the engine's own book).
template <class Contacts>
class BasicConversation : public ::testing::Test {
protected:
    /// The engine with `proxy` (may be null) as the host's proxy handshakes.
    explicit BasicConversation(ProxyPort* proxy = nullptr)
        : engineOwner(std::make_unique<Engine>(host, network, scripts, contacts, proxy)),
          engine(*engineOwner) {
        host.release = [this](int id) { engine.fmmTrap(id); };
        engine.start();
    }

    /// The engine with its own contact lists and scripts, reading and writing its ini files in
    /// `files` under "user/" and "shared/".
    explicit BasicConversation(TextFiles& files)
        : engineOwner(std::make_unique<Engine>(host, network)), engine(*engineOwner) {
        host.release = [this](int id) { engine.fmmTrap(id); };
        engine.setConfigFiles(files, ConfigPaths{.userDirectory = "user/", .sharedDirectory = "shared/"});
        engine.start();
    }

    /// Runs loop passes until nothing changes any more.
    void settle(int passes = 8) {
        for (int i = 0; i < passes; ++i) {
            engine.runPass(std::chrono::milliseconds(0));
        }
    }

    /// Opens a server connection with /newserver and gets it registered as `nick`.
    SocketId connect(const std::string& host = "irc.example.net", const std::string& nick = "vellouser") {
        engine.withState([&](EngineState& state) {
            cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", host});
        });
        settle();
        const SocketId socket = network.sockets.rbegin()->first;
        server = Server{this, socket};
        server.expect("USER velloran \"\" \"" + host + "\" :Velloran");
        server.expect("NICK " + nick);
        return socket;
    }

    void registerAs(const std::string& nick) {
        server.send(":hub.example.net 001 " + nick + " :Welcome");
        server.send(":hub.example.net 376 " + nick + " :End of MOTD");
        server.expect("MODE " + nick + " +i");
    }

    int connectionId() {
        return engine.withState([](EngineState& state) { return state.connections.all().front()->id; });
    }

    void type(const std::string& window, const std::string& text) {
        engine.sendToEngine(connectionId(), window, text);
    }

    struct Server {
        BasicConversation* owner = nullptr;
        SocketId socket = kNoSocket;
        std::size_t read = 0;

        void send(const std::string& line) {
            owner->network.sockets[socket].inbox += line + "\r\n";
            owner->settle();
        }
        void close() {
            owner->network.sockets[socket].peerClosed = true;
            owner->settle();
        }
        /// The next line the engine wrote, or nothing.
        std::optional<std::string> next() {
            owner->settle(2);
            const std::string& sent = owner->network.sockets[socket].sent;
            const std::size_t end = sent.find('\n', read);
            if (end == std::string::npos) {
                return std::nullopt;
            }
            std::string line = sent.substr(read, end - read);
            read = end + 1;
            return line;
        }
        void expect(const std::string& line) { EXPECT_EQ(next().value_or("<nothing>"), line); }
        void expectNothing() { EXPECT_EQ(next().value_or("<nothing>"), "<nothing>"); }
        /// Skips lines until `line`; false when it never comes.
        bool skipTo(const std::string& line) {
            while (const auto sent = next()) {
                if (*sent == line) {
                    return true;
                }
            }
            return false;
        }
    };

    ScriptedNetwork network;
    RecordingHost host;
    NoScripts scripts;
    Contacts contacts;
    std::unique_ptr<Engine> engineOwner;
    Engine& engine;
    Server server{this};
};

using Conversation = BasicConversation<NoContacts>;

}  // namespace irc::testing
