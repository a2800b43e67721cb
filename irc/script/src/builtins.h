#pragma once
/// Runs the built-in functions. The dispatcher evaluates and checks the arguments of a call in
/// order; the families below compute the results.

#include <span>

#include "builtin_table.h"
#include "evaluator.h"
#include "script/value.h"
#include "syntax_tree.h"

namespace script {

/// Evaluates a built-in call: its arguments, their types, the result and any write-back.
Result runBuiltin(Evaluator& evaluator, const Node& node, Flow& flow);

/// The text, conversion and comparison built-ins: results from their arguments alone.
Value runTextBuiltin(Builtin id, std::span<const Value> arguments);
/// The token-list built-ins.
Value runTokenBuiltin(Builtin id, std::span<const Value> arguments);
/// The built-ins that reach the engine, the clock, the generator or the symbol table.
Value runEngineBuiltin(Evaluator& evaluator, Builtin id, std::span<const Value> arguments);

}  // namespace script

namespace script {

/// True while this thread runs a command that a script passed to `parse_command`.
bool runningParsedCommand();

}  // namespace script
