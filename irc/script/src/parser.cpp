/*
 * Turns a script's text into a list of syntax-tree definitions, plus the first error if there was
 * one. Tokens come from the scanner through a small lookahead buffer; peek looks, take consumes.
 * Definitions and statements are read by recursive descent, and expressions by precedence
 * climbing: parseUnary reads an operand and parseExpression joins operands by the levels that
 * infixAhead reports. A failure records the error once and travels upwards as a null node, so
 * callers check their parts before they build on them. Finished nodes are immutable and shared.
 */
#include "parser.h"

#include <deque>
#include <utility>

#include "scanner.h"

namespace script {
namespace {

/// Deeper nesting of statements and parentheses than this is refused, so that the parser cannot
/// run out of stack on a hostile file. A chain of operators ("1 + 1 + 1 ...") is read in a loop
/// and counts as one level, however long it is.
constexpr int kMaxNesting = 500;

constexpr std::string_view kSyntaxError = "syntax error";
constexpr std::string_view kTooDeep = "yacc stack overflow";

/// The outermost form of a parsed expression, which decides whether parentheses may enclose it.
enum class Form : std::uint8_t { Binary, PlainAssign, Other };

// A null node means that parsing failed and that the error is already recorded. The form defaults
// to Other, so a result counts as an operation or an assignment only where the code says so.
struct Parsed {
    NodePtr node;
    Form form = Form::Other;
    explicit operator bool() const { return node != nullptr; }
};

/// Precedence levels, lowest first.
enum Level : int { kLogic = 1, kCompare = 2, kAssign = 3, kAdditive = 4, kMultiplicative = 5 };

class Parser {
public:
    explicit Parser(std::string_view source) : scanner_(source) {}

    ParseOutcome run() {
        ParseOutcome outcome;
        // An empty source gives an empty program without an error. After a failure, the
        // definitions completed so far stay in the outcome.
        while (!failed_ && peek().kind != TokenKind::End) {
            NodePtr definition = parseDefinition();
            if (!definition) {
                break;
            }
            outcome.program.definitions.push_back(std::move(definition));
        }
        outcome.error = std::move(error_);
        return outcome;
    }

private:
    // Tokens
    const Token& peek(std::size_t ahead = 0) {
        // Appending to a deque leaves references to its elements valid, so callers may keep the
        // token from one peek while they peek further. Taking that token ends its life in the
        // buffer, so its kind or character must be read first.
        while (buffer_.size() <= ahead) {
            buffer_.push_back(scanner_.next());
        }
        return buffer_[ahead];
    }
    Token take() {
        peek();
        Token token = std::move(buffer_.front());
        buffer_.pop_front();
        return token;
    }
    bool peekIs(char c, std::size_t ahead = 0) { return peek(ahead).is(c); }
    bool peekKind(TokenKind kind, std::size_t ahead = 0) { return peek(ahead).kind == kind; }
    bool expect(char c) {
        if (!peekIs(c)) {
            // The wrong token stays in the buffer, so the error carries its line.
            return fail();
        }
        take();
        return true;
    }

    bool fail(std::string_view message = kSyntaxError) {
        // The first failure wins: outer callers may call fail again on the way up without changing
        // the message or the line. It returns false so that a bool function can return the call
        // itself.
        if (!failed_) {
            failed_ = true;
            error_ = ParseError{peek().line, std::string(message)};
        }
        return false;
    }

    // Nodes
    static NodePtr finish(Node&& node) { return std::make_shared<const Node>(std::move(node)); }
    NodePtr make(NodeKind kind, std::vector<NodePtr> children = {}, std::string name = {}) {
        Node node;
        node.kind = kind;
        node.children = std::move(children);
        node.name = std::move(name);
        return finish(std::move(node));
    }
    NodePtr integer(std::int32_t value) {
        Node node;
        node.kind = NodeKind::IntegerLiteral;
        node.integer = value;
        return finish(std::move(node));
    }
    NodePtr character(char c) {
        Node node;
        node.kind = NodeKind::CharLiteral;
        node.character = c;
        node.text = std::string(1, c);
        return finish(std::move(node));
    }
    NodePtr binary(BinaryOp op, NodePtr left, NodePtr right) {
        if (!left || !right) {
            return nullptr;
        }
        Node node;
        node.kind = NodeKind::Binary;
        node.op = op;
        node.children = {std::move(left), std::move(right)};
        return finish(std::move(node));
    }
    /// The name an assignment made from `x++` or `x op= v` stores into: the first text of x's node.
    static std::string firstText(const Node& node) {
        switch (node.kind) {
            case NodeKind::StringLiteral:
            case NodeKind::CharLiteral:
                return node.text.value_or(std::string());
            default:
                return node.name;
        }
    }
    // Rewrites a step as a store of a computed value: `x += 2` becomes an assignment to "x" whose
    // child is the Binary node x + 2, and `x++` does the same with the literal 1. The kind tells
    // an Assign from a PrefixStep.
    NodePtr stepInto(NodeKind kind, NodePtr target, BinaryOp op, NodePtr value) {
        if (!target || !value) {
            return nullptr;
        }
        std::string name = firstText(*target);
        NodePtr sum = binary(op, std::move(target), std::move(value));
        if (!sum) {
            return nullptr;
        }
        return make(kind, {std::move(sum)}, std::move(name));
    }

    /// Counts one level of recursion for the lifetime of the object.
    struct Nesting {
        explicit Nesting(Parser& parser) : parser_(parser) { ++parser_.depth_; }
        ~Nesting() { --parser_.depth_; }
        // fail returns false, so the negation makes this true while recording the error. Depth 500
        // still passes and 501 is refused; a statement holding an expression uses two levels, one
        // in parseStatement and one in parseExpression.
        bool tooDeep() const { return parser_.depth_ > kMaxNesting && !parser_.fail(kTooDeep); }
        Parser& parser_;
    };

    // Definitions
    NodePtr parseDefinition() {
        const Token& first = peek();
        // Three tokens settle the case: `int f (` starts a function, and `int x` followed by
        // anything else a declaration.
        const bool typed = first.kind == TokenKind::Int || first.kind == TokenKind::StringType;
        if (typed && peekKind(TokenKind::Identifier, 1) && peekIs('(', 2)) {
            // The kind is read before take() because `first` refers to the token that take()
            // removes.
            const ReturnKind kind = first.kind == TokenKind::Int ? ReturnKind::Int : ReturnKind::String;
            take();
            return parseFunction(kind);
        }
        if (typed) {
            NodePtr declaration = parseDeclaration();
            if (!declaration || !expect(';')) {
                return nullptr;
            }
            return declaration;
        }
        if (first.kind == TokenKind::Void) {
            take();
            return parseFunction(ReturnKind::Void);
        }
        if (first.kind == TokenKind::Identifier && peekIs('(', 1)) {
            return parseFunction(ReturnKind::Void);
        }
        fail();
        return nullptr;
    }

    NodePtr parseFunction(ReturnKind returnKind) {
        if (!peekKind(TokenKind::Identifier)) {
            fail();
            return nullptr;
        }
        auto function = std::make_shared<Function>();
        function->name = *take().text;
        function->returnKind = returnKind;
        if (!expect('(')) {
            return nullptr;
        }
        if (peekKind(TokenKind::Void) && peekIs(')', 1)) {
            take();
        } else if (!peekIs(')')) {
            // A further round starts only after a comma has been taken, and it demands a type, so
            // a trailing comma is an error.
            do {
                Parameter parameter;
                if (peekKind(TokenKind::Int) || peekKind(TokenKind::StringType)) {
                    parameter.isString = take().kind == TokenKind::StringType;
                } else {
                    fail();
                    return nullptr;
                }
                if (peekIs('&')) {
                    take();
                    parameter.byReference = true;
                }
                if (!peekKind(TokenKind::Identifier)) {
                    fail();
                    return nullptr;
                }
                parameter.name = *take().text;
                function->parameters.push_back(std::move(parameter));
            } while (peekIs(',') && (take(), true));
        }
        if (!expect(')') || !expect('{')) {
            return nullptr;
        }
        function->body = parseStatements();
        if (!function->body || !expect('}')) {
            return nullptr;
        }
        Node node;
        node.kind = NodeKind::FunctionDefinition;
        // Copied out before the function pointer is moved into the node.
        node.name = function->name;
        node.function = std::move(function);
        return finish(std::move(node));
    }

    // Statements
    NodePtr parseStatements() {
        std::vector<NodePtr> statements;
        // At least one statement is required, so an empty pair of braces is a syntax error. The
        // loop cannot run past the end of the source, because parseStatement fails there.
        do {
            NodePtr statement = parseStatement();
            if (!statement) {
                return nullptr;
            }
            statements.push_back(std::move(statement));
        } while (!peekIs('}'));
        return make(NodeKind::Block, std::move(statements));
    }

    // A lone statement is returned as it is; a braced body gets a Block node, and both braces are
    // consumed here.
    NodePtr parseBody() {
        if (!peekIs('{')) {
            return parseStatement();
        }
        take();
        NodePtr block = parseStatements();
        if (!block || !expect('}')) {
            return nullptr;
        }
        return block;
    }

    NodePtr parseStatement() {
        // Nested bodies come back through here, so this is where deep `if` and loop nesting is
        // counted.
        Nesting nesting(*this);
        if (nesting.tooDeep()) {
            return nullptr;
        }
        switch (peek().kind) {
            case TokenKind::Int:
            case TokenKind::StringType: {
                NodePtr declaration = parseDeclaration();
                if (!declaration || !expect(';')) {
                    return nullptr;
                }
                return declaration;
            }
            case TokenKind::If:
                return parseIf();
            case TokenKind::For:
                return parseFor();
            case TokenKind::While: {
                take();
                NodePtr condition = parseCondition();
                NodePtr body = condition ? parseBody() : nullptr;
                return body ? make(NodeKind::While, {condition, body}) : nullptr;
            }
            // Return, break and print are expressions in this grammar, which is why they arrive
            // here and need the semicolon. A lone `;` is refused, since parseUnary wants an
            // operand.
            default: {
                Parsed expression = parseExpression(0);
                if (!expression || !expect(';')) {
                    return nullptr;
                }
                return expression.node;
            }
        }
    }

    // Reads the parentheses itself and does not check the form, so `if (x)` is accepted although
    // parseParenthesised would refuse `(x)`. The parenthesised value of a return comes through
    // here as well.
    NodePtr parseCondition() {
        if (!expect('(')) {
            return nullptr;
        }
        Parsed condition = parseExpression(0);
        if (!condition || !expect(')')) {
            return nullptr;
        }
        return condition.node;
    }

    NodePtr parseIf() {
        take();
        NodePtr condition = parseCondition();
        NodePtr body = condition ? parseBody() : nullptr;
        if (!body) {
            return nullptr;
        }
        // An else goes to the nearest if: in `if (a) if (b) c; else d;` the inner call sees it
        // first.
        if (!peekKind(TokenKind::Else)) {
            return make(NodeKind::If, {condition, body});
        }
        take();
        NodePtr otherwise = parseBody();
        return otherwise ? make(NodeKind::IfElse, {condition, body, otherwise}) : nullptr;
    }

    NodePtr parseFor() {
        take();
        if (!expect('(')) {
            return nullptr;
        }
        // `for (;;)` is the one header with missing parts, and its body must be in braces.
        if (peekIs(';') && peekIs(';', 1)) {
            take();
            take();
            if (!expect(')') || !expect('{')) {
                return nullptr;
            }
            NodePtr body = parseStatements();
            if (!body || !expect('}')) {
                return nullptr;
            }
            return make(NodeKind::Forever, {body});
        }
        std::vector<NodePtr> parts;
        // All three parts must be expressions, so `for (; x;)` and a declaration in the header are
        // refused. The children end up as the three parts in source order, then the body.
        for (char end : {';', ';', ')'}) {
            Parsed part = parseExpression(0);
            if (!part || !expect(end)) {
                return nullptr;
            }
            parts.push_back(part.node);
        }
        NodePtr body = parseBody();
        if (!body) {
            return nullptr;
        }
        parts.push_back(body);
        return make(NodeKind::For, std::move(parts));
    }

    // Leaves the semicolon to the caller. An initial value goes with a single name: after `int a =
    // 1` the caller wants `;`, so `int a = 1, b;` is refused, as is `int a, b = 2;`.
    NodePtr parseDeclaration() {
        const bool isString = take().kind == TokenKind::StringType;
        if (!peekKind(TokenKind::Identifier)) {
            fail();
            return nullptr;
        }
        std::string name = *take().text;
        if (peekIs('=')) {
            take();
            Parsed value = parseExpression(0);
            if (!value) {
                return nullptr;
            }
            return make(isString ? NodeKind::DeclareStringValue : NodeKind::DeclareIntValue, {value.node},
                        std::move(name));
        }
        Node node;
        node.kind = isString ? NodeKind::DeclareStrings : NodeKind::DeclareInts;
        node.names.push_back(std::move(name));
        while (peekIs(',')) {
            take();
            if (!peekKind(TokenKind::Identifier)) {
                fail();
                return nullptr;
            }
            node.names.push_back(*take().text);
        }
        return finish(std::move(node));
    }

    // Expressions
    struct InfixOperator {
        enum class Shape : std::uint8_t { None, Binary, Compound, Postfix };
        Shape shape = Shape::None;
        BinaryOp op = BinaryOp::Add;
        int level = 0;
        bool rightAssociative = false;
        int tokens = 1;
    };

    // Looks without consuming, since parseExpression may leave the operator for an outer call with
    // a lower level. Shape None ends the expression.
    InfixOperator infixAhead() {
        using Shape = InfixOperator::Shape;
        const Token& token = peek();
        switch (token.kind) {
            case TokenKind::Equal:
                // Comparisons group to the right: `a < b < c` is read as `a < (b < c)`.
                return {Shape::Binary, BinaryOp::Equal, kCompare, true};
            case TokenKind::NotEqual:
                return {Shape::Binary, BinaryOp::NotEqual, kCompare, true};
            case TokenKind::LessEqual:
                return {Shape::Binary, BinaryOp::LessEqual, kCompare, true};
            case TokenKind::GreaterEqual:
                return {Shape::Binary, BinaryOp::GreaterEqual, kCompare, true};
            case TokenKind::AndAnd:
                // And and Or share one level and group to the left, so `a || b && c` is read as
                // `(a || b) && c`.
                return {Shape::Binary, BinaryOp::And, kLogic};
            case TokenKind::OrOr:
                return {Shape::Binary, BinaryOp::Or, kLogic};
            case TokenKind::Punctuation:
                break;
            default:
                return {};
        }
        BinaryOp op;
        switch (token.character) {
            case '<':
                return {Shape::Binary, BinaryOp::Less, kCompare, true};
            case '>':
                return {Shape::Binary, BinaryOp::Greater, kCompare, true};
            case '+':
                op = BinaryOp::Add;
                break;
            case '-':
                op = BinaryOp::Subtract;
                break;
            case '*':
                op = BinaryOp::Multiply;
                break;
            case '/':
                op = BinaryOp::Divide;
                break;
            case '%':
                op = BinaryOp::Remainder;
                break;
            default:
                return {};
        }
        if (peekIs('=', 1)) {
            return {Shape::Compound, op, kAssign, true, 2};
        }
        const bool additive = op == BinaryOp::Add || op == BinaryOp::Subtract;
        if (additive && peekIs(token.character, 1)) {
            // a - -1 subtracts a negative literal; any other doubled sign steps the left side.
            if (!(op == BinaryOp::Subtract && peekKind(TokenKind::Number, 2))) {
                return {Shape::Postfix, op, kAdditive, false, 2};
            }
        }
        return {Shape::Binary, op, additive ? kAdditive : kMultiplicative};
    }

    // Reads an operand, then absorbs operators whose level is at least minLevel. In `1 + 2 * 3`
    // the `+` asks for a right side at level 5, which takes in `2 * 3` because `*` is at 5, so the
    // sum is 1 + 6.
    Parsed parseExpression(int minLevel) {
        Nesting nesting(*this);
        if (nesting.tooDeep()) {
            return {};
        }
        Parsed left = parseUnary();
        while (left) {
            const InfixOperator infix = infixAhead();
            if (infix.shape == InfixOperator::Shape::None || infix.level < minLevel) {
                break;
            }
            for (int i = 0; i < infix.tokens; ++i) {
                take();
            }
            switch (infix.shape) {
                case InfixOperator::Shape::Binary: {
                    // One level higher stops the right side at an equal operator: `8 - 3 - 2`
                    // becomes `(8 - 3) - 2`, which is 3. A right-associative operator passes its
                    // own level and lets its right side take the next one.
                    Parsed right = parseExpression(infix.rightAssociative ? infix.level : infix.level + 1);
                    left = {right ? binary(infix.op, left.node, right.node) : nullptr, Form::Binary};
                    break;
                }
                case InfixOperator::Shape::Compound: {
                    // `x += y += 1` nests to the right, and `x += 2 + 3` adds 5. The form stays
                    // Other here and for postfix steps, so `(x += 1)` and `(x++)` are refused by
                    // parseParenthesised.
                    Parsed right = parseExpression(kAssign);
                    left = {right ? stepInto(NodeKind::Assign, left.node, infix.op, right.node) : nullptr};
                    break;
                }
                case InfixOperator::Shape::Postfix:
                    left = {stepInto(NodeKind::Assign, left.node, infix.op, integer(1))};
                    break;
                case InfixOperator::Shape::None:
                    break;
            }
        }
        return left;
    }

    // Reads one operand, prefix operators included. A single `-` is accepted just before a number
    // and a single `+` not at all, so `-x` and `+5` are syntax errors.
    Parsed parseUnary() {
        const Token& token = peek();
        switch (token.kind) {
            case TokenKind::Number:
                return {integer(take().number)};
            case TokenKind::Null:
                take();
                return {make(NodeKind::Null)};
            case TokenKind::String: {
                Node node;
                node.kind = NodeKind::StringLiteral;
                node.text = take().text;
                return {finish(std::move(node))};
            }
            case TokenKind::CharNewline:
                take();
                return {character('\n')};
            case TokenKind::CharBlank:
                take();
                return {character(' ')};
            case TokenKind::Identifier:
                return parseNamed();
            case TokenKind::ArgList:
                return {parseArgList()};
            case TokenKind::Return: {
                take();
                // A value needs parentheses: `return x;` makes a Return without a value and then
                // fails on `x`, where the semicolon is due.
                if (!peekIs('(')) {
                    return {make(NodeKind::Return)};
                }
                NodePtr value = parseCondition();
                return {value ? make(NodeKind::Return, {value}) : nullptr};
            }
            case TokenKind::Break:
                take();
                return {make(NodeKind::Break)};
            case TokenKind::Print: {
                take();
                std::vector<NodePtr> arguments;
                if (!expect('(') || !parseArguments(arguments, 1, true, nullptr) || !expect(')')) {
                    return {};
                }
                return {make(NodeKind::Print, std::move(arguments))};
            }
            case TokenKind::Builtin:
                return {parseBuiltin()};
            case TokenKind::Punctuation:
                break;
            default:
                fail();
                return {};
        }
        switch (token.character) {
            case '-':
                if (peekKind(TokenKind::Number, 1)) {
                    take();
                    return {integer(negate(take().number))};
                }
                [[fallthrough]];
            case '+': {
                if (!peekIs(token.character, 1)) {
                    break;
                }
                const BinaryOp op = token.character == '+' ? BinaryOp::Add : BinaryOp::Subtract;
                take();
                take();
                // The level stops the operand before `+`, so `++x + 1` steps x and then adds 1.
                Parsed operand = parseExpression(kMultiplicative);
                return {operand ? stepInto(NodeKind::PrefixStep, operand.node, op, integer(1)) : nullptr};
            }
            case '!': {
                take();
                // `!x` is stored as `0 == x`. The operand takes in arithmetic but stops at a
                // comparison, so `!a == b` is read as `(0 == a) == b`.
                Parsed operand = parseExpression(kAssign);
                return {operand ? binary(BinaryOp::Equal, integer(0), operand.node) : nullptr};
            }
            case '(':
                return {parseParenthesised()};
            case '\'':
                return {parseQuotedChar()};
            default:
                break;
        }
        fail();
        return {};
    }

    // Unsigned arithmetic gives -2147483648 back for itself, where a signed negation would
    // overflow.
    static std::int32_t negate(std::int32_t n) {
        return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(n));
    }

    NodePtr parseParenthesised() {
        // A number, with or without a minus, is the exception to the rule below that a lone
        // operand may not stand in parentheses.
        if (peekKind(TokenKind::Number, 1) && peekIs(')', 2)) {
            take();
            NodePtr literal = integer(take().number);
            take();
            return literal;
        }
        if (peekIs('-', 1) && peekKind(TokenKind::Number, 2) && peekIs(')', 3)) {
            take();
            take();
            NodePtr literal = integer(negate(take().number));
            take();
            return literal;
        }
        take();
        Parsed inner = parseExpression(0);
        if (!inner) {
            return nullptr;
        }
        // Parentheses enclose only an operation or an assignment, never a lone operand.
        if (inner.form == Form::Other || !expect(')')) {
            fail();
            return nullptr;
        }
        // The result goes back through parseUnary with the form Other, so doubled parentheses as
        // in `((a + b))` are refused here unless the inner pair is part of a larger operation.
        return inner.node;
    }

    NodePtr parseQuotedChar() {
        // The scanner delivers the letter as an identifier between two quote marks, and only its
        // first character is used, so 'ab' gives a.
        if (peekKind(TokenKind::Identifier, 1) && peekIs('\'', 2)) {
            take();
            const char c = take().text->front();
            take();
            return character(c);
        }
        if (peekIs('\\', 1) && peekKind(TokenKind::Number, 2) && peekIs('\'', 3)) {
            take();
            take();
            const char c = static_cast<char>(take().number & 0xff);
            take();
            return character(c);
        }
        fail();
        return nullptr;
    }

    Parsed parseNamed() {
        std::string name = *take().text;
        if (peekIs('=')) {
            take();
            // Level kAssign keeps comparisons out of the value: `a = b == c` is read as `(a = b)
            // == c`, while `a = 1 + 2` stores 3.
            Parsed value = parseExpression(kAssign);
            return {value ? make(NodeKind::Assign, {value.node}, std::move(name)) : nullptr,
                    Form::PlainAssign};
        }
        if (peekIs('(')) {
            take();
            std::vector<NodePtr> arguments;
            if (!peekIs(')') && !parseArguments(arguments, 1, true, nullptr)) {
                return {};
            }
            if (!expect(')')) {
                return {};
            }
            return {make(NodeKind::Call, std::move(arguments), std::move(name))};
        }
        if (peekIs('[')) {
            take();
            Parsed index = parseExpression(0);
            if (!index || !expect(']')) {
                return {};
            }
            if (peekIs('=')) {
                take();
                Parsed value = parseExpression(kAssign);
                return {value ? make(NodeKind::IndexStore, {index.node, value.node}, std::move(name))
                              : nullptr};
            }
            return {make(NodeKind::Index, {index.node}, std::move(name))};
        }
        return {make(NodeKind::Identifier, {}, std::move(name))};
    }

    NodePtr parseArgList() {
        take();
        if (!expect('[')) {
            return nullptr;
        }
        Parsed index = parseExpression(0);
        if (!index || !expect(']')) {
            return nullptr;
        }
        // A `-` after the bracket asks for the rest form and is never read as a subtraction, so a
        // number after it is a syntax error.
        if (peekIs('-')) {
            take();
            return make(NodeKind::ArgRest, {index.node});
        }
        if (peekIs('[')) {
            take();
            Parsed inner = parseExpression(0);
            if (!inner || !expect(']')) {
                return nullptr;
            }
            return make(NodeKind::ArgChar, {index.node, inner.node});
        }
        return make(NodeKind::ArgWord, {index.node});
    }

    /// Reads `count` comma-separated arguments (or one or more when `orMore`); a Name argument is an
    /// identifier that goes to `name`.
    bool parseArguments(std::vector<NodePtr>& arguments, int count, bool orMore, const BuiltinSpec* spec) {
        // With orMore the count is ignored and the loop ends at the first argument not followed by
        // a comma. Otherwise exactly `count` arguments are read, and a missing comma fails.
        for (int i = 0; orMore || i < count; ++i) {
            if (i > 0) {
                if (orMore && !peekIs(',')) {
                    return true;
                }
                if (!expect(',')) {
                    return false;
                }
            }
            // `spec` is null for script functions and print. The parameter table is indexed only
            // for fixed counts, where i stays below the builtin's paramCount.
            if (spec && !spec->variadic && spec->params[static_cast<std::size_t>(i)] == Param::Name) {
                if (!peekKind(TokenKind::Identifier)) {
                    return fail();
                }
                arguments.push_back(make(NodeKind::Identifier, {}, *take().text));
                continue;
            }
            Parsed argument = parseExpression(0);
            if (!argument) {
                return false;
            }
            arguments.push_back(argument.node);
        }
        return true;
    }

    NodePtr parseBuiltin() {
        const BuiltinSpec& spec = builtinSpec(take().builtin);
        if (!expect('(')) {
            return nullptr;
        }
        std::vector<NodePtr> arguments;
        // For a fixed count, a surplus argument fails at the closing parenthesis, and one too few
        // at the missing comma.
        if (spec.paramCount > 0 && !parseArguments(arguments, spec.paramCount, spec.variadic, &spec)) {
            return nullptr;
        }
        if (!expect(')')) {
            return nullptr;
        }
        Node node;
        node.kind = NodeKind::BuiltinCall;
        node.builtin = spec.id;
        node.children = std::move(arguments);
        return finish(std::move(node));
    }

    Scanner scanner_;
    // Tokens scanned but not taken yet; the furthest peek is three ahead, as for `(-5)`.
    std::deque<Token> buffer_;
    bool failed_ = false;
    std::optional<ParseError> error_;
    int depth_ = 0;
};

}  // namespace

ParseOutcome parseScript(std::string_view source) {
    return Parser(source).run();
}

}  // namespace script
