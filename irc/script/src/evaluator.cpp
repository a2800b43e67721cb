#include "evaluator.h"

#include <string>

#include "builtins.h"
#include "message.h"
#include "operators.h"

namespace script {
namespace {

/// Calls nested on one thread, counted across commands run from scripts, past which an evaluation
/// is abandoned instead of running the thread out of stack.
constexpr int kMaxCallDepth = 200;

/// Stack an evaluation may use below the outermost one on its thread, whatever its shape (deep
/// expressions, calls, commands run from scripts). Threads that evaluate need a stack of 2 MB.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kStackBudget = 6u << 20;  // sanitised frames are several times larger
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::uintptr_t kStackBudget = 6u << 20;
#else
constexpr std::uintptr_t kStackBudget = 1u << 20;
#endif
#else
constexpr std::uintptr_t kStackBudget = 1u << 20;
#endif

thread_local int tCallDepth = 0;
thread_local std::uintptr_t tStackBase = 0;

std::uintptr_t stackHere() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

struct DepthCount {
    explicit DepthCount(int& counter) : counter_(counter) { ++counter_; }
    ~DepthCount() { --counter_; }
    int& counter_;
};

}  // namespace

const std::string& Value::textOrEmpty() const {
    static const std::string kEmpty;
    return text ? *text : kEmpty;
}

StackBase::StackBase() : outermost_(tStackBase == 0) {
    if (outermost_) {
        tStackBase = stackHere();
    }
}

StackBase::~StackBase() {
    if (outermost_) {
        tStackBase = 0;
    }
}

void Evaluator::abandon() {
    if (!evaluation_.abandoned) {
        evaluation_.abandoned = true;
        status("*** Script calls nested too deeply.  Evaluation abandoned.");
    }
}

bool Evaluator::enterCall() {
    if (tCallDepth >= kMaxCallDepth) {
        abandon();
        return false;
    }
    return true;
}

void Evaluator::halt(std::string_view name) {
    status(formatMessage("*** Symbol %s undeclared.  Script execution halted.", {name}));
    evaluation_.functionName.clear();
    state_.halted = true;
    // Deferred until this evaluation has unwound, since the script is in use.
    state_.unload(evaluation_.scriptName);
}

Result Evaluator::evaluate(const Node& node, Flow& flow) {
    if (stopped(flow)) {
        return std::nullopt;
    }
    if (tStackBase - stackHere() > kStackBudget) {
        abandon();
        return std::nullopt;
    }
    return evaluateNode(node, flow);
}

Result Evaluator::evaluateNode(const Node& node, Flow& flow) {
    switch (node.kind) {
        case NodeKind::IntegerLiteral:
            return Value::makeInteger(node.integer);
        case NodeKind::StringLiteral:
            return Value::makeString(node.text);
        case NodeKind::CharLiteral:
            return Value::makeChar(node.character);
        case NodeKind::Null:
            return Value::makeNull();
        case NodeKind::Identifier:
            return readIdentifier(node);
        case NodeKind::Index:
            return readIndex(node, flow);
        case NodeKind::IndexStore:
            return storeIndex(node, flow);
        case NodeKind::ArgWord:
        case NodeKind::ArgRest:
        case NodeKind::ArgChar:
            return readArgList(node, flow);
        case NodeKind::Binary: {
            // Both operands always, the left first: there is no short circuit. A chain of operators
            // nests to the left; its spine is walked here, so that a long flat expression takes no
            // more stack than a short one.
            std::vector<const Node*> spine;
            const Node* leftmost = &node;
            while (leftmost->kind == NodeKind::Binary) {
                spine.push_back(leftmost);
                leftmost = leftmost->children[0].get();
            }
            Result value = evaluate(*leftmost, flow);
            for (auto step = spine.rbegin(); step != spine.rend() && value; ++step) {
                Result right = evaluate(*(*step)->children[1], flow);
                if (!right) {
                    return std::nullopt;
                }
                value = applyOperator((*step)->op, *value, *right,
                                      [this](std::string_view text) { status(text); });
            }
            return value;
        }
        case NodeKind::Assign:
            return assign(node, flow);
        case NodeKind::PrefixStep:
            return stepPrefix(node, flow);
        case NodeKind::Call:
            return callFunction(node.name, node.children, flow);
        case NodeKind::BuiltinCall:
            return runBuiltin(*this, node, flow);
        case NodeKind::Print:
            return print(node);
        case NodeKind::Return: {
            Result value =
                node.children.empty() ? Result(Value::makeVoid()) : evaluate(*node.children[0], flow);
            if (!value) {
                return std::nullopt;
            }
            flow.returned = true;
            flow.value = *value;
            return value;
        }
        case NodeKind::Break:
            flow.broke = true;
            return Value::makeVoid();
        case NodeKind::Block: {
            Result last = Value::makeVoid();
            for (const NodePtr& statement : node.children) {
                last = evaluate(*statement, flow);
                if (!last || stopped(flow)) {
                    break;
                }
            }
            return last;
        }
        case NodeKind::If:
        case NodeKind::IfElse: {
            Result condition = evaluate(*node.children[0], flow);
            if (!condition) {
                return std::nullopt;
            }
            if (condition->isInteger(1)) {
                return evaluate(*node.children[1], flow);
            }
            if (node.kind == NodeKind::IfElse && condition->isInteger(-1)) {
                return evaluate(*node.children[2], flow);
            }
            return Value::makeVoid();
        }
        case NodeKind::For:
        case NodeKind::Forever:
        case NodeKind::While:
            return loop(node, flow);
        case NodeKind::DeclareInts:
        case NodeKind::DeclareStrings:
        case NodeKind::DeclareIntValue:
        case NodeKind::DeclareStringValue:
            return declare(node, flow);
        case NodeKind::FunctionDefinition: {
            if (SymbolPtr symbol = state_.symbols.add(SymbolKind::Function, node.name,
                                                      evaluation_.functionName, evaluation_.scriptName)) {
                symbol->cell->function = node.function;
            }
            return Value::makeVoid();
        }
    }
    return Value::makeVoid();
}

Result Evaluator::readIdentifier(const Node& node) {
    const std::string_view scope = evaluation_.functionName;
    if (SymbolPtr symbol = state_.symbols.find(SymbolKind::Integer, node.name, scope)) {
        return Value::makeInteger(symbol->cell->integer);
    }
    if (SymbolPtr symbol = state_.symbols.find(SymbolKind::String, node.name, scope)) {
        return Value::makeString(symbol->cell->text);
    }
    if (state_.symbols.find(SymbolKind::Function, node.name, scope)) {
        return Value::makeFunction(node.name);
    }
    halt(node.name);
    return std::nullopt;
}

Result Evaluator::readIndex(const Node& node, Flow& flow) {
    Result index = evaluate(*node.children[0], flow);
    if (!index) {
        return std::nullopt;
    }
    const std::int64_t i = index->type == ValueType::Integer ? index->integer : 0;
    const SymbolPtr symbol = state_.symbols.find(SymbolKind::String, node.name, evaluation_.functionName);
    if (!symbol) {
        return Value::makeChar('\0');
    }
    const std::optional<std::string>& text = symbol->cell->text;
    if (!text) {
        status(formatMessage("*** Warning: %s is not set and being referenced; memory is unstable!",
                             {node.name}));
        return Value::makeChar('\0');
    }
    if (i < 0 || i > static_cast<std::int64_t>(text->size())) {
        status(formatMessage("*** Warning: referencing past string lenght for symbol \"%s\"", {node.name}));
        return Value::makeChar('\0');
    }
    return Value::makeChar(i == static_cast<std::int64_t>(text->size()) ? '\0' : (*text)[i]);
}

Result Evaluator::storeIndex(const Node& node, Flow& flow) {
    Result index = evaluate(*node.children[0], flow);
    if (!index) {
        return std::nullopt;
    }
    Result value = evaluate(*node.children[1], flow);
    if (!value) {
        return std::nullopt;
    }
    if (value->type != ValueType::Char || index->type != ValueType::Integer || index->integer < 0) {
        return value;
    }
    const SymbolPtr symbol = state_.symbols.find(SymbolKind::String, node.name, evaluation_.functionName);
    if (!symbol) {
        return value;
    }
    const auto at = static_cast<std::size_t>(index->integer);
    if (index->integer > kMaxStringIndex) {
        status(formatMessage("*** Warning: referencing past string lenght for symbol \"%s\"", {node.name}));
        return value;
    }
    std::string text = symbol->cell->text.value_or(std::string());
    if (at >= text.size()) {
        text.resize(at, ' ');
        text.push_back(value->character);
    } else {
        text[at] = value->character;
    }
    symbol->cell->text = std::move(text);
    return value;
}

Result Evaluator::readArgList(const Node& node, Flow& flow) {
    const auto improper = [this] {
        status("*** Improper usage of ArgList.\n");
        return Value::makeVoid();
    };
    Result index = evaluate(*node.children[0], flow);
    if (!index) {
        return std::nullopt;
    }
    const std::vector<std::string>& words = evaluation_.words;
    if (node.kind == NodeKind::ArgRest && words.empty()) {
        return Value::makeNull();
    }
    if (index->type != ValueType::Integer) {
        return improper();
    }
    const std::int64_t i = index->integer;
    const bool present = i >= 0 && i < static_cast<std::int64_t>(words.size());
    switch (node.kind) {
        case NodeKind::ArgWord:
            return present ? Value::makeString(words[i]) : Value::makeNull();
        case NodeKind::ArgRest: {
            std::string rest;
            const std::size_t first = i < 0 ? 0 : static_cast<std::size_t>(i);
            for (std::size_t w = first; w < words.size(); ++w) {
                if (w > first) {
                    rest.push_back(' ');
                }
                rest += words[w];
            }
            return Value::makeString(std::move(rest));
        }
        default: {
            Result inner = evaluate(*node.children[1], flow);
            if (!inner) {
                return std::nullopt;
            }
            if (inner->type != ValueType::Integer) {
                return improper();
            }
            const std::int64_t j = inner->integer;
            if (!present || j < 0 || j >= static_cast<std::int64_t>(words[i].size())) {
                return Value::makeNull();
            }
            return Value::makeChar(words[i][j]);
        }
    }
}

Result Evaluator::assign(const Node& node, Flow& flow) {
    Result value = evaluate(*node.children[0], flow);
    if (!value) {
        return std::nullopt;
    }
    if (value->type == ValueType::Void) {
        return value;
    }
    const std::string_view scope = evaluation_.functionName;
    if (SymbolPtr symbol = state_.symbols.find(SymbolKind::Integer, node.name, scope)) {
        if (value->type != ValueType::Integer) {
            status(formatMessage("*** Improper assignment to variable %s\n", {node.name}));
            return Value::makeInteger(-1);
        }
        symbol->cell->integer = value->integer;
        return value;
    }
    if (SymbolPtr symbol = state_.symbols.find(SymbolKind::String, node.name, scope)) {
        if (value->type != ValueType::String && value->type != ValueType::Null) {
            status(formatMessage("*** Improper assignment to variable %s\n", {node.name}));
            return Value::makeString(std::nullopt);
        }
        symbol->cell->text = value->type == ValueType::String ? value->text : std::nullopt;
        return Value::makeString(symbol->cell->text);
    }
    return Value::makeVoid();
}

Result Evaluator::stepPrefix(const Node& node, Flow& flow) {
    Result value = evaluate(*node.children[0], flow);
    if (!value) {
        return std::nullopt;
    }
    if (value->type == ValueType::Void) {
        return value;
    }
    const std::string_view scope = evaluation_.functionName;
    if (SymbolPtr symbol = state_.symbols.find(SymbolKind::Integer, node.name, scope)) {
        // The integer field whatever the type, as the step has always stored it.
        symbol->cell->integer =
            value->type == ValueType::Char ? static_cast<std::int8_t>(value->character) : value->integer;
    } else if (SymbolPtr symbol = state_.symbols.find(SymbolKind::String, node.name, scope)) {
        symbol->cell->text = value->type == ValueType::String ? value->text : std::nullopt;
    }
    return value;
}

Result Evaluator::declare(const Node& node, Flow& flow) {
    const bool isString = node.kind == NodeKind::DeclareStrings || node.kind == NodeKind::DeclareStringValue;
    const SymbolKind kind = isString ? SymbolKind::String : SymbolKind::Integer;
    if (node.kind == NodeKind::DeclareInts || node.kind == NodeKind::DeclareStrings) {
        for (const std::string& name : node.names) {
            state_.symbols.add(kind, name, evaluation_.functionName, evaluation_.scriptName);
        }
        return Value::makeVoid();
    }
    const SymbolPtr symbol =
        state_.symbols.add(kind, node.name, evaluation_.functionName, evaluation_.scriptName);
    Result value = evaluate(*node.children[0], flow);
    if (!value) {
        return std::nullopt;
    }
    if (!symbol || value->type == ValueType::Void) {
        return Value::makeVoid();
    }
    if (!isString && value->type == ValueType::Integer) {
        symbol->cell->integer = value->integer;
    } else if (isString && (value->type == ValueType::String || value->type == ValueType::Null)) {
        symbol->cell->text = value->type == ValueType::String ? value->text : std::nullopt;
    } else {
        status("*** Invalid assignment.\n");
    }
    return Value::makeVoid();
}

Result Evaluator::loop(const Node& node, Flow& flow) {
    const auto endLoop = [&]() -> Result {
        flow.broke = false;
        if (state_.halted || evaluation_.abandoned) {
            return std::nullopt;
        }
        return Value::makeVoid();
    };
    switch (node.kind) {
        case NodeKind::For: {
            if (!evaluate(*node.children[0], flow)) {
                return endLoop();
            }
            while (!stopped(flow)) {
                Result condition = evaluate(*node.children[1], flow);
                if (!condition || !condition->isInteger(1)) {
                    break;
                }
                if (!evaluate(*node.children[3], flow) || stopped(flow)) {
                    break;
                }
                evaluate(*node.children[2], flow);
            }
            return endLoop();
        }
        case NodeKind::Forever:
            while (!stopped(flow) && evaluate(*node.children[0], flow)) {
            }
            return endLoop();
        default: {
            // A literal condition loops whatever its value, except the literals 0 and -1, which stop.
            const Node& condition = *node.children[0];
            if (condition.kind == NodeKind::IntegerLiteral) {
                if (condition.integer == 0 || condition.integer == -1) {
                    return endLoop();
                }
                while (!stopped(flow) && evaluate(*node.children[1], flow)) {
                }
                return endLoop();
            }
            while (!stopped(flow)) {
                Result holds = evaluate(condition, flow);
                if (!holds || !holds->isInteger(1) || !evaluate(*node.children[1], flow)) {
                    break;
                }
            }
            return endLoop();
        }
    }
}

Result Evaluator::print(const Node& node) {
    Flow own;
    for (const NodePtr& argument : node.children) {
        Result value = evaluate(*argument, own);
        if (!value) {
            return std::nullopt;
        }
        switch (value->type) {
            case ValueType::Integer:
                status(std::to_string(value->integer));
                break;
            case ValueType::String:
                if (value->text) {
                    status(*value->text);
                }
                break;
            case ValueType::Char:
                // The char 0 ends the line's text, leaving it empty.
                status(value->character == '\0' ? std::string() : std::string(1, value->character));
                break;
            case ValueType::Void:
                return Value::makeVoid();
            default:
                break;
        }
    }
    return Value::makeVoid();
}

Result Evaluator::callFunction(std::string_view name, const std::vector<NodePtr>& arguments, Flow& flow) {
    const SymbolPtr symbol = state_.symbols.find(SymbolKind::Function, name, evaluation_.functionName);
    if (!symbol || !symbol->cell->function) {
        status(formatMessage("*** Error: no such function (%s)\n", {name}));
        return Value::makeVoid();
    }
    // Held for the call: an unload during it leaves the tree and the script's records in place.
    const std::shared_ptr<const Function> function = symbol->cell->function;
    const ScriptUse use(state_, symbol->scriptName);
    const std::vector<Parameter>& parameters = function->parameters;
    if (!parameters.empty() && arguments.empty()) {
        status(formatMessage("*** Too few arguments to function %s\n", {function->name}));
        return Value::makeVoid();
    }
    if (!parameters.empty() && parameters.size() != arguments.size()) {
        status(formatMessage("*** Incorrect number of arguments for function %s\n", {function->name}));
        return Value::makeVoid();
    }
    if (!enterCall()) {
        return std::nullopt;
    }
    DepthCount depth(tCallDepth);

    // Every argument is taken in the caller's scope before any parameter is declared.
    struct Binding {
        enum class Way : std::uint8_t { Keep, Share, Take } way = Way::Keep;
        std::shared_ptr<Cell> cell;
        Value value;
    };
    std::vector<Binding> bindings(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& parameter = parameters[i];
        const Node& argument = *arguments[i];
        Binding& binding = bindings[i];
        if (argument.kind == NodeKind::Identifier) {
            const SymbolKind kind = parameter.isString ? SymbolKind::String : SymbolKind::Integer;
            const SymbolPtr variable = state_.symbols.find(kind, argument.name, evaluation_.functionName);
            if (!variable) {
                status(formatMessage(
                    "*** Passing wrong type of argument into %s, data is probably not what you want.\n",
                    {parameter.name}));
            } else if (parameter.byReference) {
                binding = {Binding::Way::Share, variable->cell, {}};
            } else {
                binding = {Binding::Way::Take, nullptr,
                           parameter.isString ? Value::makeString(variable->cell->text)
                                              : Value::makeInteger(variable->cell->integer)};
            }
            continue;
        }
        Result value = evaluate(argument, flow);
        if (!value) {
            return std::nullopt;
        }
        binding = {Binding::Way::Take, nullptr, std::move(*value)};
    }

    const std::string caller = evaluation_.functionName;
    evaluation_.functionName = function->name;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& parameter = parameters[i];
        const SymbolKind kind = parameter.isString ? SymbolKind::String : SymbolKind::Integer;
        SymbolPtr local = state_.symbols.findLocal(parameter.name, function->name);
        if (!local) {
            local = state_.symbols.add(kind, parameter.name, function->name, evaluation_.scriptName);
        }
        const Binding& binding = bindings[i];
        if (binding.way == Binding::Way::Share) {
            local->cell = binding.cell;
        } else if (binding.way == Binding::Way::Take) {
            const Value& value = binding.value;
            if (!parameter.isString && value.type == ValueType::Integer) {
                local->cell->integer = value.integer;
            } else if (parameter.isString && value.type == ValueType::String) {
                local->cell->text = value.text;
            } else if (parameter.isString && value.type == ValueType::Null) {
                local->cell->text.reset();
            } else if (value.type != ValueType::Void) {
                status(formatMessage("*** Improper assignment to variable %s\n", {parameter.name}));
            }
        }
    }
    Result result = runBody(*function);
    state_.symbols.removeOwnedBy(function->name);
    evaluation_.functionName = caller;
    return result;
}

Result Evaluator::runBody(const Function& function) {
    Flow own;
    evaluate(*function.body, own);
    if (state_.halted || evaluation_.abandoned) {
        return std::nullopt;
    }
    if (!own.returned) {
        return Value::makeVoid();
    }
    static constexpr ValueType kKindTypes[] = {ValueType::Integer, ValueType::String, ValueType::Void};
    static constexpr std::string_view kMismatch[] = {
        "*** Warning: return value and function return type of int do not match.\n",
        "*** Warning: return value and function return type of string do not match.\n",
        "*** Warning: return value and function return type of void do not match.\n",
    };
    const auto kind = static_cast<std::size_t>(function.returnKind);
    if (own.value.type != kKindTypes[kind]) {
        status(kMismatch[kind]);
    }
    return own.value;
}

void Evaluator::runMain(const Function& main, Flow& flow) {
    if (!enterCall()) {
        return;
    }
    DepthCount depth(tCallDepth);
    evaluation_.functionName = main.name;
    evaluate(*main.body, flow);
    state_.symbols.removeOwnedBy(main.name);
    evaluation_.functionName.clear();
}

}  // namespace script
