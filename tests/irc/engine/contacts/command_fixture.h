#pragma once
// A connection on which slash commands of the contact family are typed, as the command table
// would call them.

#include "fake_environment.h"
#include "irc/engine/commands/contact_commands.h"

#include <functional>

namespace irc::test {

class FakeTimerRunner : public TimerRunner {
public:
    explicit FakeTimerRunner(FakeEnvironment& env) : env_(env) {}

    std::vector<std::string> commands;
    /// Runs a timer's line as typed; the fixture sends contact commands back to itself.
    std::function<void(int, std::string_view)> typed;

    bool connectionExists(int connectionId) override { return env_.connection(connectionId).has_value(); }
    void status(int connectionId, std::string_view text) override { env_.status(connectionId, text); }
    void runCommand(int connectionId, std::string_view line) override {
        commands.emplace_back(line);
        if (typed) {
            typed(connectionId, line);
        }
    }
    void runScript(int, const std::string& function, const std::string&) override {
        commands.push_back("script " + function);
    }

private:
    FakeEnvironment& env_;
};

class ContactCommands : public ::testing::Test {
protected:
    static constexpr int kConnection = 1;

    ContactCommands() {
        env.addConnection(kConnection, "irc.example.net");
        runner.typed = [this](int connectionId, std::string_view line) { type(line, connectionId); };
    }

    /// Runs "/word arguments" through the contact command rows; other commands are only recorded.
    void type(std::string_view line, int connectionId = kConnection) {
        ASSERT_EQ(line.front(), '/');
        line.remove_prefix(1);
        const std::size_t blank = line.find(' ');
        const std::string word = base::toAsciiUpper(line.substr(0, blank));
        const std::string_view arguments =
            blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
        if (const ContactCommandRow* row = findContactCommand(word)) {
            row->handler(ContactCommandCall{.env = env,
                                            .book = book,
                                            .timers = timers,
                                            .runner = runner,
                                            .scripts = nullptr,
                                            .connectionId = connectionId,
                                            .verb = row->name,
                                            .arguments = arguments});
        }
    }

    FakeEnvironment env;
    ContactBook book;
    TimerList timers;
    FakeTimerRunner runner{env};
};

}  // namespace irc::test
