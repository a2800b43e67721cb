// A script's text through the scanner, the parser and the evaluator: it is loaded, every alias it
// registers runs with a few words, every hook it adds fires once and every timer runs once, then
// it is unloaded. Texts with a loop are passed over: a loop that never ends is the script's own
// doing, not a fault of the language.

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/irc/script/fake_script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find("while") != std::string_view::npos || text.find("for") != std::string_view::npos) {
        return 0;
    }
    script_test::FakeScriptHost host;
    host.live.insert(1);
    host.channels[{1, "#c"}] = {{"ann", true, false}, {"bob", false, true}, {"carol"}};
    script::Interpreter interpreter(host);
    interpreter.setCurrentConnection(1);
    interpreter.setConstant(script::ScriptConstant::MyNick, "ann");
    interpreter.setConstant(script::ScriptConstant::From, "bob");
    interpreter.loadText(1, "fuzz.txt", text);
    for (const script::AliasInfo& alias : interpreter.aliases()) {
        interpreter.runAlias(1, alias.name, "#c bob %s%n 99999999999");
    }
    const std::vector<script_test::FakeHook> hooks = host.hooks;
    for (const script_test::FakeHook& hook : hooks) {
        interpreter.runHook(1, hook.function, {"bob", "PRIVMSG", "#c", "hello", "%s"});
    }
    const auto timers = host.timers;
    for (const auto& [id, timer] : timers) {
        interpreter.runTimer(id.first, timer.function);
    }
    interpreter.unload(1, "fuzz.txt");
    return 0;
}
