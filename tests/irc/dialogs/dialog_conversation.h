#pragma once
// An engine with its contact lists talking to a scripted server, and a user interface that records
// what the menus and prompts ask of it.

#include "../engine/conversation.h"

#include "irc/dialogs/dialog_port.h"
#include "irc/dialogs/menus/irc_menus.h"
#include "irc/engine/contacts/contact_book.h"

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

/// The engine and its contact lists with their scripted server; the menus report to the user
/// interface `useMenus` names. The server's words are the fixture's own: `send`, `expect`, `skipTo`.
class EngineConversation : public irc::testing::BasicConversation<ContactBook> {
protected:
    ~EngineConversation() override { setActiveMenus(nullptr); }

    void useMenus(DialogPort& port) {
        menusOwner = std::make_unique<IrcMenus>(engine, port, &contacts);
        setActiveMenus(menusOwner.get());
    }

    /// Opens a connection to `host` and registers it as vellouser; returns its id.
    int connect(const std::string& hostName = "irc.example.net") {
        BasicConversation::connect(hostName);
        send(":hub.example.net 001 vellouser :Welcome");
        send(":hub.example.net 376 vellouser :End of MOTD");
        EXPECT_TRUE(skipTo("MODE vellouser +i"));
        return connectionId();
    }

    void send(const std::string& line) { server.send(line); }
    std::optional<std::string> next() { return server.next(); }
    void expect(const std::string& line) { server.expect(line); }
    void expectNothing() { server.expectNothing(); }
    bool skipTo(const std::string& line) { return server.skipTo(line); }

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

    std::unique_ptr<IrcMenus> menusOwner;
    /// The socket the server speaks on and how much of what the engine wrote there is read.
    SocketId& socket = server.socket;
    std::size_t& read = server.read;
};

class DialogConversation : public EngineConversation {
protected:
    DialogConversation() : menus((useMenus(port), *menusOwner)) {}

    RecordingPort port;
    IrcMenus& menus;
};

}  // namespace irc::dialogs::testing
