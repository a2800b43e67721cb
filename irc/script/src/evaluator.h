#pragma once
/// Walks a syntax tree and computes values. An evaluator works for one evaluation, whose context
/// (script, function, event words, connection) belongs to it alone.

#include <string>
#include <string_view>
#include <vector>

#include "interpreter_state.h"
#include "script/value.h"
#include "syntax_tree.h"

namespace script {

/// One evaluation's own context.
struct Evaluation {
    std::string scriptName;
    std::string functionName;        ///< the scope; empty at a script's top level
    std::vector<std::string> words;  ///< ArgList
    ConnectionId connection = 0;     ///< what sends, channel queries and timers act on
    bool abandoned = false;
};

/// A pending return or break of the statement list being evaluated.
struct Flow {
    bool returned = false;
    bool broke = false;
    Value value;
};

class Evaluator {
public:
    Evaluator(InterpreterState& state, Evaluation& evaluation) : state_(state), evaluation_(evaluation) {}

    Result evaluate(const Node& node, Flow& flow);
    /// Calls the script function of that name with the argument nodes, evaluated in the caller's scope.
    Result callFunction(std::string_view name, const std::vector<NodePtr>& arguments, Flow& flow);
    /// Runs `main`'s body in the flow of the script's top level, as a call of "main".
    void runMain(const Function& main, Flow& flow);

    void status(std::string_view text) { state_.status(text); }
    InterpreterState& state() { return state_; }
    Evaluation& evaluation() { return evaluation_; }
    bool stopped(const Flow& flow) const {
        return state_.halted || evaluation_.abandoned || flow.returned || flow.broke;
    }

private:
    Result evaluateNode(const Node& node, Flow& flow);
    Result readIdentifier(const Node& node);
    Result readIndex(const Node& node, Flow& flow);
    Result storeIndex(const Node& node, Flow& flow);
    Result readArgList(const Node& node, Flow& flow);
    Result assign(const Node& node, Flow& flow);
    Result stepPrefix(const Node& node, Flow& flow);
    Result declare(const Node& node, Flow& flow);
    Result loop(const Node& node, Flow& flow);
    Result print(const Node& node);
    Result runBody(const Function& function);
    void halt(std::string_view name);
    void abandon();
    /// Counts one more call on this thread; false (and the evaluation abandoned) past the limit.
    bool enterCall();

    InterpreterState& state_;
    Evaluation& evaluation_;
};

/// Marks where the outermost evaluation of this thread began, for the stack budget of evaluations.
class StackBase {
public:
    StackBase();
    ~StackBase();
    StackBase(const StackBase&) = delete;
    StackBase& operator=(const StackBase&) = delete;

private:
    bool outermost_;
};

/// The largest string index a script may store at; past it a store is refused with a warning.
inline constexpr std::int32_t kMaxStringIndex = 1 << 20;

}  // namespace script
