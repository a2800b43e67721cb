/// An engine plug-in that says nothing by itself: the program that loads it plays the engine's
/// events. Every call the host makes is journaled.

#include "tests/host/plugins/engine_stand_in.h"
#include "tests/host/plugins/journal.h"

#include <string>

namespace {

void converse(HWND) {}

std::intptr_t answer(std::int32_t code, void*) {
    plugins::journal("engine:request " + std::to_string(code));
    return 0;
}

}  // namespace

const plugins::EngineScript& plugins::engineScript() {
    static const EngineScript script{"engine", converse, answer};
    return script;
}
