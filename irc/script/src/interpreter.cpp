/*
 * Loads scripts, keeps the script constants, and starts an evaluation whenever an alias, hook or
 * timer calls into a script. A load passes refuseLoad and then runLoaded, which parses the text,
 * lists the script, evaluates its top level and then its main. Later calls go through
 * callInOwnEvaluation, where a run gets its own Evaluation but shares the one State. Both paths
 * hold a ScriptUse while they run, so an unload asked for by the running script is put off until
 * the run has unwound.
 */
#include "script/interpreter.h"

#include <cstdio>
#include <optional>

#include "base/file_read.h"

#include "builtins.h"
#include "evaluator.h"
#include "interpreter_state.h"
#include "message.h"
#include "parser.h"

namespace script {
namespace {

// The tenth word takes the whole rest of the line, so no word is dropped however many there are.
constexpr std::size_t kMaxWords = 10;

struct ConstantRow {
    std::string_view name;
    SymbolKind kind;
};

/// In the order of ScriptConstant, which is the order they are made in.
constexpr ConstantRow kConstants[] = {
    {"CONST_FROMUSERHOST", SymbolKind::String}, {"CONST_FROMUSER", SymbolKind::String},
    {"CONST_FROMHOST", SymbolKind::String},     {"CONST_FULLMASK", SymbolKind::String},
    {"CONST_FROM", SymbolKind::String},         {"CONST_TYPE", SymbolKind::String},
    {"CONST_MYNICK", SymbolKind::String},       {"CONST_MYIP", SymbolKind::String},
    {"CONST_DATE", SymbolKind::String},         {"CONST_VERSION", SymbolKind::String},
    {"CONST_AWAY", SymbolKind::Integer},        {"CONST_CTIME", SymbolKind::Integer},
};

// Removes at most one line end: "hi\r\n" loses '\n' first and then '\r', giving "hi". The order
// matters, since '\r' is the last character only once '\n' is gone.
std::string cutLineEnd(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

// Only the blank separates words, and a run of blanks counts as one, so "a  b" gives two words and
// an empty or blank text gives none.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < kMaxWords) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            break;
        }
        if (words.size() == kMaxWords - 1) {
            words.emplace_back(text.substr(at));
            break;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Slot i must hold the symbol of the constant whose enum value is i, because setConstant indexes
// the array by that value.
Interpreter::Interpreter(ScriptHost& host) : state_(std::make_unique<State>(host)) {
    for (std::size_t i = 0; i < std::size(kConstants); ++i) {
        state_->constants[i] =
            state_->symbols.add(kConstants[i].kind, kConstants[i].name, {}, kConstantsOwner);
    }
}

Interpreter::~Interpreter() = default;

void Interpreter::setCurrentConnection(ConnectionId connection) {
    state_->currentConnection = connection;
}

ConnectionId Interpreter::currentConnection() const {
    return state_->currentConnection;
}

bool Interpreter::halted() const {
    return state_->halted;
}

// An absent text leaves the constant an unset string, which is not the same value as an empty one.
void Interpreter::setConstant(ScriptConstant constant, std::optional<std::string_view> text) {
    state_->constants[static_cast<std::size_t>(constant)]->cell->text =
        text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

void Interpreter::setConstant(ScriptConstant constant, std::int32_t value) {
    state_->constants[static_cast<std::size_t>(constant)]->cell->integer = value;
}

std::vector<std::string> Interpreter::loadedScripts() const {
    std::vector<std::string> names;
    for (const LoadedScriptPtr& script : state_->scripts) {
        names.push_back(script->name);
    }
    return names;
}

namespace {

/// The refusals that come before a file is read; true when one was written.
bool refuseLoad(InterpreterState& state, std::string_view fileName) {
    if (runningParsedCommand()) {
        state.status("*** Nested /load commands are not allowed.\n");
        return true;
    }
    // The constants are registered under this owner name, and removing a script removes symbols by
    // its name, so a script must not share it.
    if (fileName == kConstantsOwner) {
        state.status("*** Invalid filename.  Please rename your script.");
        return true;
    }
    if (state.findScript(fileName)) {
        state.status(formatMessage("*** Script \"%s\" already loaded.  Remove it first.", {fileName}));
        return true;
    }
    return false;
}

/// Parses, registers and runs a script: its top level, then its own `main`.
void runLoaded(InterpreterState& state, ConnectionId connection, std::string_view fileName,
               std::string_view text) {
    // A halt makes callInOwnEvaluation return at once; loading a script lifts it.
    state.halted = false;
    ParseOutcome parsed = parseScript(text);
    // A syntax error is reported but does not end the load: the definitions read before it are
    // still evaluated.
    if (parsed.error) {
        const std::string line = formatMessage("Error at line %d: %s\n",
                                               {std::int64_t{parsed.error->line}, parsed.error->message});
        std::fputs(line.c_str(), stdout);
        state.status(line);
    }
    auto script = std::make_shared<LoadedScript>();
    script->name = std::string(fileName);
    script->program = std::make_shared<const Program>(std::move(parsed.program));
    // Listed before it runs, because ScriptUse looks the script up by name and needs the entry to
    // count the use.
    state.scripts.insert(state.scripts.begin(), script);
    {
        const StackBase stackBase;
        // Leaving the block destroys this and carries out a pending unload, so the lookup after
        // the block sees the final state.
        const ScriptUse use(state, script->name);
        Evaluation evaluation{.scriptName = script->name, .connection = connection};
        Evaluator evaluator(state, evaluation);
        Flow flow;
        // Held here, so that an unload from within leaves the tree whole until this run has ended.
        const std::shared_ptr<const Program> program = script->program;
        for (const NodePtr& definition : program->definitions) {
            if (state.halted || evaluation.abandoned) {
                break;
            }
            evaluator.evaluate(*definition, flow);
        }
        if (!state.halted && !evaluation.abandoned) {
            const SymbolPtr main = state.symbols.findInScript(SymbolKind::Function, "main", script->name);
            if (!main) {
                state.status("*** No reference to function main.\n");
                // The script is still in use here, so this just marks it; ScriptUse removes it at
                // the end of the block.
                state.unload(script->name);
            } else {
                // A copy of the pointer keeps the function alive even if main unloads its own
                // script.
                const std::shared_ptr<const Function> function = main->cell->function;
                evaluator.runMain(*function, flow);
            }
        }
    }
    // A script that unloaded itself, halted or had no main is gone by now.
    if (state.findScript(fileName) == script) {
        state.status(formatMessage("*** Script \"%s\" loaded.", {fileName}));
    }
}

}  // namespace

void Interpreter::load(ConnectionId connection, std::string_view fileName) {
    state_->currentConnection = connection;
    if (refuseLoad(*state_, fileName)) {
        return;
    }
    const std::optional<std::string> text = base::readFile(std::string(fileName));
    if (!text) {
        state_->status(formatMessage("*** No such filename \"%s\"\n", {fileName}));
        return;
    }
    runLoaded(*state_, connection, fileName, *text);
}

void Interpreter::loadText(ConnectionId connection, std::string_view fileName, std::string_view text) {
    state_->currentConnection = connection;
    if (!refuseLoad(*state_, fileName)) {
        runLoaded(*state_, connection, fileName, text);
    }
}

void Interpreter::unload(ConnectionId connection, std::string_view fileName) {
    State& state = *state_;
    state.currentConnection = connection;
    if (!state.findScript(fileName)) {
        state.status(formatMessage("*** err: script %s has not been loaded.", {fileName}));
        return;
    }
    state.unload(fileName);
}

// Compares exactly, while addAlias stores names in ASCII upper case, so a caller has to pass the
// name in upper case to find it.
std::optional<AliasInfo> Interpreter::findAlias(std::string_view name) const {
    for (const AliasInfo& alias : state_->aliasList) {
        if (alias.name == name) {
            return alias;
        }
    }
    return std::nullopt;
}

std::vector<AliasInfo> Interpreter::aliases() const {
    return state_->aliasList;
}

namespace {

/// Calls a script function with no arguments in an evaluation of its own.
void callInOwnEvaluation(InterpreterState& state, ConnectionId connection, const ScriptFunctionRef& function,
                         std::vector<std::string> words) {
    if (state.halted) {
        return;
    }
    const StackBase stackBase;
    const ScriptUse use(state, function.scriptName);
    if (!use.live()) {
        return;
    }
    Evaluation evaluation{.scriptName = function.scriptName,
                          .functionName = function.functionName,
                          .words = std::move(words),
                          .connection = connection};
    Evaluator evaluator(state, evaluation);
    Flow flow;
    evaluator.callFunction(function.functionName, {}, flow);
}

}  // namespace

// True means that the alias exists, not that its function ran: a halted interpreter still gives
// true. findAlias returns a copy, so the names stay valid if the function unloads its script.
bool Interpreter::runAlias(ConnectionId connection, std::string_view name, std::string_view arguments) {
    const std::optional<AliasInfo> alias = findAlias(name);
    if (!alias) {
        return false;
    }
    callInOwnEvaluation(*state_, connection, {alias->scriptName, alias->functionName},
                        splitWords(cutLineEnd(arguments)));
    return true;
}

void Interpreter::runHook(ConnectionId connection, const ScriptFunctionRef& function,
                          std::vector<std::string> words) {
    callInOwnEvaluation(*state_, connection, function, std::move(words));
}

// Like runAlias and runHook, leaves currentConnection alone: the evaluation acts on `connection`,
// while status lines go on to the connection set last.
void Interpreter::runTimer(ConnectionId connection, const ScriptFunctionRef& function) {
    callInOwnEvaluation(*state_, connection, function, {});
}

}  // namespace script
