// The server's bytes through the whole engine: framing, parsing, every message and numeric
// handler, the built-in hooks, CTCP and DCC requests, the channel state and the records handed to
// the host. The input arrives on a registered connection that has joined "#c", in two reads cut
// at its middle so that a line may straddle them.
//
// One engine serves every input, as one program serves a long day of servers: each input gets a
// connection of its own, registered afresh, and the one before it is closed first. What lives
// beyond a connection (DCC offers, CTCP requests, the pending records) carries over, so that what
// grows without bound across inputs shows as growth of the fuzzer's memory.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/engine.h"
#include "tests/irc/engine/memory_files.h"
#include "tests/irc/engine/recording_host.h"
#include "tests/irc/engine/scripted_network.h"

namespace {

constexpr int kSettlePasses = 4;
constexpr std::string_view kWelcome =
    ":hub.example.net 001 vellouser :Welcome\r\n"
    ":hub.example.net 005 vellouser PREFIX=(ov)@+ CHANTYPES=#& :are supported\r\n"
    ":hub.example.net 376 vellouser :End of MOTD\r\n"
    ":vellouser!u@h JOIN #c\r\n"
    ":hub.example.net 353 vellouser = #c :vellouser @bob +carol\r\n"
    ":hub.example.net 366 vellouser #c :End of NAMES\r\n";

class Session {
public:
    Session() : engine_(host_, network_) {
        host_.release = [this](int id) { engine_.fmmTrap(id); };
        engine_.setConfigFiles(files_,
                               irc::ConfigPaths{.userDirectory = "user/", .sharedDirectory = "shared/"});
        engine_.start();
    }

    /// Closes the connection of the input before and registers a new one in "#c".
    void connect() {
        if (connectionId_ != 0) {
            engine_.withState([id = connectionId_](irc::EngineState& state) {
                if (irc::Connection* connection = state.connections.find(id)) {
                    connection->closeRequest = true;
                }
            });
            settle();
        }
        engine_.withState([](irc::EngineState& state) {
            irc::cmdNewServer(irc::CommandCall{state, nullptr, "NEWSERVER", "irc.example.net"});
        });
        settle();
        std::erase_if(network_.sockets, [](const auto& entry) { return entry.second.closed; });
        network_.closes.clear();
        socket_ = network_.sockets.rbegin()->first;
        engine_.withState([this](irc::EngineState& state) {
            for (const auto& connection : state.connections.all()) {
                if (connection->socket == socket_) {
                    connectionId_ = connection->id;
                }
            }
        });
        receive(kWelcome);
    }

    void receive(std::string_view bytes) {
        const auto socket = network_.sockets.find(socket_);
        if (socket == network_.sockets.end()) {
            return;
        }
        socket->second.inbox.append(bytes);
        settle();
        // What the engine answered is of no interest; keeping it would only grow.
        for (auto& [id, each] : network_.sockets) {
            each.sent.clear();
        }
        host_.events.clear();
        host_.nickChanges.clear();
        host_.names.clear();
    }

private:
    void settle() {
        for (int i = 0; i < kSettlePasses; ++i) {
            engine_.runPass(std::chrono::milliseconds(0));
        }
    }

    irc::testing::ScriptedNetwork network_;
    irc::testing::RecordingHost host_;
    irc::MemoryFiles files_;
    irc::Engine engine_;
    irc::SocketId socket_ = irc::kNoSocket;
    int connectionId_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and never destroyed: the engine outlives every input.
    static Session& session = *new Session();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    session.connect();
    session.receive(bytes.substr(0, size / 2));
    session.receive(bytes.substr(size / 2));
    return 0;
}
