// The example scripts of the scripting guide, loaded from their files and run as a user would.

#include <gtest/gtest.h>

#include "fake_script_host.h"

namespace {

using script::HookList;
using script_test::Line;
using Lines = std::vector<std::string>;

class Examples : public ::testing::Test {
protected:
    Lines load(const std::string& name) {
        interpreter.load(1, "examples/" + name);
        return take();
    }
    Lines take() {
        Lines lines = host.statusTexts();
        host.status.clear();
        return lines;
    }

    script_test::FakeScriptHost host;
    script::Interpreter interpreter{host};
};

TEST_F(Examples, GreeterAnswersPingsAndHello) {
    EXPECT_EQ(load("greeter.txt"),
              (Lines{"*** Alias \"HELLO\" added.", "*** Script \"examples/greeter.txt\" loaded."}));
    interpreter.runAlias(1, "HELLO", "a b c");
    interpreter.runAlias(1, "HELLO", "");
    EXPECT_EQ(take(), (Lines{"b c", "*** Usage: /hello first [more words]"}));

    interpreter.setConstant(script::ScriptConstant::From, "bob");
    host.dispatch(interpreter, 2, HookList::Server, "PRIVMSG", {"#chan", "!ping"});
    EXPECT_EQ(host.sent, (std::vector<Line>{{2, "NOTICE bob :pong\n"}}));
    EXPECT_TRUE(host.hooksHalted);
    host.dispatch(interpreter, 2, HookList::Server, "PRIVMSG", {"#chan", "hello"});
    EXPECT_FALSE(host.hooksHalted);
    EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(Examples, TokensGreetsEveryRememberedChannelOnItsTimer) {
    EXPECT_EQ(load("tokens.txt"), (Lines{"*** Alias \"GREET\" added.", "*** Infinite timer #7 added.",
                                         "*** Script \"examples/tokens.txt\" loaded."}));
    interpreter.runAlias(1, "GREET", "#a");
    interpreter.runAlias(1, "GREET", "#b");
    interpreter.runAlias(1, "GREET", "#a");
    EXPECT_EQ(take(), (Lines{"*** Now greeting #a", "*** Now greeting #b"}));

    interpreter.setConstant(script::ScriptConstant::MyNick, "vell");
    interpreter.runTimer(1, host.timers.at({1, 7}).function);
    EXPECT_EQ(host.commands,
              (std::vector<Line>{{1, "/msg #a hello from VELL"}, {1, "/msg #b hello from VELL"}}));
}

TEST_F(Examples, OpsListsTheOperatorsOfAChannel) {
    host.channels[{1, "#chan"}] = {{"alice", true}, {"bob"}, {"carol", true}};
    load("ops.txt");
    interpreter.runAlias(1, "OPS", "#chan");
    interpreter.runAlias(1, "OPS", "#elsewhere");
    interpreter.runAlias(1, "OPS", "");
    EXPECT_EQ(take(), (Lines{"*** @alice", "*** @carol", "1", "*** Not on that channel.",
                             "*** Usage: /ops #channel"}));
}

}  // namespace
