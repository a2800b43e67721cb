#include "builtins.h"

#include <vector>

namespace script {
namespace {

bool fits(Param param, const Value& value) {
    switch (param) {
        case Param::Int:
            return value.type == ValueType::Integer;
        case Param::String:
            return value.type == ValueType::String;
        case Param::Char:
            return value.type == ValueType::Char;
        case Param::Function:
            return value.type == ValueType::Function;
        default:
            return true;
    }
}

enum class Family : std::uint8_t { Text, Token, Engine };

Family familyOf(Builtin id) {
    switch (id) {
        case Builtin::Duration:
        case Builtin::Abs:
        case Builtin::Chr:
        case Builtin::Asc:
        case Builtin::Strlen:
        case Builtin::Upper:
        case Builtin::Lower:
        case Builtin::Left:
        case Builtin::Right:
        case Builtin::Mid:
        case Builtin::Pos:
        case Builtin::Replace:
        case Builtin::ReplaceFirst:
        case Builtin::Remove:
        case Builtin::RemoveFirst:
        case Builtin::Strip:
        case Builtin::Count:
        case Builtin::Strchr:
        case Builtin::Strcmp:
        case Builtin::Strncmp:
            return Family::Text;
        case Builtin::Addtok:
        case Builtin::Findtok:
        case Builtin::Gettok:
        case Builtin::Instok:
        case Builtin::Remtok:
        case Builtin::Reptok:
            return Family::Token;
        default:
            return Family::Engine;
    }
}

}  // namespace

Result runBuiltin(Evaluator& evaluator, const Node& node, Flow& flow) {
    const BuiltinSpec& spec = builtinSpec(node.builtin);
    std::vector<Value> arguments;
    arguments.reserve(node.children.size());
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const Param param = spec.variadic ? Param::Any : spec.params[i];
        const Node& child = *node.children[i];
        if (param == Param::Name) {
            arguments.push_back(Value::makeString(child.name));
            continue;
        }
        Result value = evaluator.evaluate(child, flow);
        if (!value) {
            return std::nullopt;
        }
        if (!fits(param, *value)) {
            evaluator.status(i == 1 && !spec.secondMessage.empty() ? spec.secondMessage : spec.message);
            return Value::makeVoid();
        }
        arguments.push_back(std::move(*value));
    }
    Value result;
    switch (familyOf(spec.id)) {
        case Family::Text:
            result = runTextBuiltin(spec.id, arguments);
            break;
        case Family::Token:
            result = runTokenBuiltin(spec.id, arguments);
            break;
        case Family::Engine:
            result = runEngineBuiltin(evaluator, spec.id, arguments);
            break;
    }
    if (evaluator.state().halted || evaluator.evaluation().abandoned) {
        return std::nullopt;
    }
    if (spec.writeBack && result.type == ValueType::String && result.text &&
        node.children[0]->kind == NodeKind::Identifier) {
        if (const SymbolPtr variable = evaluator.state().symbols.find(
                SymbolKind::String, node.children[0]->name, evaluator.evaluation().functionName)) {
            variable->cell->text = result.text;
        }
    }
    return result;
}

}  // namespace script
