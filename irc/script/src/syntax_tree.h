#pragma once
/// The syntax tree of a script. Nodes are immutable once built and shared: a loaded script, the
/// function symbols made from it and every evaluation running in it hold the parts they use.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builtin_table.h"

namespace script {

enum class NodeKind : std::uint8_t {
    IntegerLiteral,  ///< integer
    StringLiteral,   ///< text (none when unterminated)
    CharLiteral,     ///< character
    Null,
    Identifier,   ///< name
    Index,        ///< name[children 0]
    IndexStore,   ///< name[children 0] = children 1
    ArgWord,      ///< ArgList[children 0]
    ArgRest,      ///< ArgList[children 0]-
    ArgChar,      ///< ArgList[children 0][children 1]
    Binary,       ///< children 0 op children 1
    Assign,       ///< name = children 0 (also x++, x op= v)
    PrefixStep,   ///< ++name / --name: name takes children 0
    Call,         ///< name(children...)
    BuiltinCall,  ///< builtin(children...); name holds a Name argument
    Print,        ///< print(children...)
    Return,       ///< return(children 0), or no child
    Break,
    Block,               ///< children in order
    If,                  ///< if (children 0) children 1
    IfElse,              ///< if (children 0) children 1 else children 2
    For,                 ///< for (0; 1; 2) 3
    Forever,             ///< for (;;) children 0
    While,               ///< while (children 0) children 1
    DeclareInts,         ///< int names...
    DeclareStrings,      ///< string names...
    DeclareIntValue,     ///< int name = children 0
    DeclareStringValue,  ///< string name = children 0
    FunctionDefinition,  ///< function
};

enum class BinaryOp : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Equal,
    NotEqual,
    Greater,
    Less,
    GreaterEqual,
    LessEqual,
    And,
    Or,
};

enum class ReturnKind : std::uint8_t { Int, String, Void };

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Parameter {
    bool isString = false;
    bool byReference = false;
    std::string name;
};

/// A function as defined; function symbols hold it, and with it its body.
struct Function {
    std::string name;
    std::vector<Parameter> parameters;  ///< empty: the function takes none
    NodePtr body;                       ///< a block
    ReturnKind returnKind = ReturnKind::Void;
};

struct Node {
    Node() = default;
    Node(Node&&) = default;
    Node& operator=(Node&&) = default;
    /// Frees the nodes below without a call per level, so that a long chain of operators (which
    /// nests one level per operator) cannot run the thread out of stack.
    ~Node();

    NodeKind kind = NodeKind::Null;
    BinaryOp op = BinaryOp::Add;
    Builtin builtin = Builtin::Abs;
    std::int32_t integer = 0;
    char character = 0;
    std::string name;
    std::optional<std::string> text;
    /// Mutable only so that the destructor can take the children of the nodes it frees.
    mutable std::vector<NodePtr> children;
    std::vector<std::string> names;  ///< the declarators of DeclareInts and DeclareStrings
    std::shared_ptr<const Function> function;
    int line = 0;
};

inline Node::~Node() {
    std::vector<NodePtr> pending = std::move(children);
    while (!pending.empty()) {
        NodePtr node = std::move(pending.back());
        pending.pop_back();
        // A node still held elsewhere keeps its children; the last holder frees them here.
        if (node.use_count() == 1) {
            for (NodePtr& child : node->children) {
                pending.push_back(std::move(child));
            }
            node->children.clear();
        }
    }
}

/// A parsed script: its top-level definitions in order.
struct Program {
    std::vector<NodePtr> definitions;
};

}  // namespace script
