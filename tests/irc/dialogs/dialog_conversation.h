#pragma once
// An engine with its contact lists talking to a scripted server, and a user interface that records
// what the menus and prompts ask of it.

#include "../engine/recording_host.h"
#include "../engine/scripted_network.h"

#include "irc/dialogs/dialog_port.h"
#include "irc/dialogs/menus/irc_menus.h"
#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace irc::dialogs::testing {

using irc::testing::RecordingHost;
using irc::testing::ScriptedNetwork;

class RecordingPort final : public DialogPort {
public:
    std::vector<PromptRequest> prompts;
    std::vector<std::string> messageBoxes;
    std::vector<std::string> chosen;
    std::vector<std::pair<std::string, std::string>> contactsAdded;
    std::vector<std::pair<int, std::string>> managers;
    std::vector<int> focused;
    int channelLists = 0;

    void openPrompt(const PromptRequest& request) override { prompts.push_back(request); }
    void openChannelList() override { ++channelLists; }
    void openChannelManager(int connectionId, const std::string& channel) override {
        managers.emplace_back(connectionId, channel);
    }
    void chooseConnection(const std::string& nick) override { chosen.push_back(nick); }
    void messageBox(const std::string& text, const std::string& caption) override {
        messageBoxes.push_back(caption + ": " + text);
    }
    void addContact(const std::string& nick, const std::string& contactText) override {
        contactsAdded.emplace_back(nick, contactText);
    }
    void focusQueryWindow(int, int windowId, const std::string&) override { focused.push_back(windowId); }
};

/// The engine and its scripted server; the menus report to the user interface `useMenus` names.
class EngineConversation : public ::testing::Test {
protected:
    EngineConversation() : engine(host, network, scripts, contacts) {
        host.release = [this](int id) { engine.fmmTrap(id); };
        engine.start();
    }
    ~EngineConversation() override { setActiveMenus(nullptr); }

    void useMenus(DialogPort& port) {
        menusOwner = std::make_unique<IrcMenus>(engine, port, &contacts);
        setActiveMenus(menusOwner.get());
    }

    void settle(int passes = 8) {
        for (int i = 0; i < passes; ++i) {
            engine.runPass(std::chrono::milliseconds(0));
        }
    }

    /// Opens a connection to `host` and registers it as vellouser; returns its id.
    int connect(const std::string& hostName = "irc.example.net") {
        engine.withState([&](EngineState& state) {
            cmdNewServer(CommandCall{state, nullptr, "NEWSERVER", hostName});
        });
        settle();
        socket = network.sockets.rbegin()->first;
        read = 0;
        EXPECT_TRUE(skipTo("NICK vellouser"));
        send(":hub.example.net 001 vellouser :Welcome");
        send(":hub.example.net 376 vellouser :End of MOTD");
        EXPECT_TRUE(skipTo("MODE vellouser +i"));
        return engine.withState([](EngineState& state) { return state.connections.all().front()->id; });
    }

    void send(const std::string& line) {
        network.sockets[socket].inbox += line + "\r\n";
        settle();
    }
    std::optional<std::string> next() {
        settle(2);
        const std::string& sent = network.sockets[socket].sent;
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
    bool skipTo(const std::string& line) {
        while (const auto sent = next()) {
            if (*sent == line) {
                return true;
            }
        }
        return false;
    }

    /// Joins a channel and lets the server list the members (WHO lines give nick from the sixth word)
    /// with their addresses.
    void join(const std::string& channel, const std::vector<std::string>& whoLines) {
        send(":vellouser!~v@me.example.com JOIN :" + channel);
        skipTo("WHO " + channel);
        std::string names = "vellouser";
        for (const std::string& who : whoLines) {
            std::size_t start = 0;
            for (int word = 0; word < 3; ++word) {
                start = who.find(' ', start) + 1;
            }
            names += " " + who.substr(start, who.find(' ', start) - start);
        }
        send(":hub 353 vellouser = " + channel + " :" + names);
        for (const std::string& who : whoLines) {
            send(":hub 352 vellouser " + channel + " " + who);
        }
        send(":hub 315 vellouser " + channel + " :End of WHO");
    }

    /// A menu command as the menus make it.
    void choose(int connectionId, int command, const std::string& name, const std::string& extra = {},
                void* ownerWindow = nullptr) {
        MenuItemData data{.connectionId = connectionId,
                          .kind = MenuKind::Member,
                          .command = command,
                          .name = name,
                          .extra = extra};
        menusOwner->run(commandFromItem(data, ownerWindow));
        settle(2);
    }

    ScriptedNetwork network;
    RecordingHost host;
    NoScripts scripts;
    ContactBook contacts;
    Engine engine;
    std::unique_ptr<IrcMenus> menusOwner;
    SocketId socket = kNoSocket;
    std::size_t read = 0;
};

class DialogConversation : public EngineConversation {
protected:
    DialogConversation() : menus((useMenus(port), *menusOwner)) {}

    RecordingPort port;
    IrcMenus& menus;
};

}  // namespace irc::dialogs::testing
