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
    NodeKind kind = NodeKind::Null;
    BinaryOp op = BinaryOp::Add;
    Builtin builtin = Builtin::Abs;
    std::int32_t integer = 0;
    char character = 0;
    std::string name;
    std::optional<std::string> text;
    std::vector<NodePtr> children;
    std::vector<std::string> names;  ///< the declarators of DeclareInts and DeclareStrings
    std::shared_ptr<const Function> function;
    int height = 1;  ///< levels of nodes under and including this one
    int line = 0;
};

/// A parsed script: its top-level definitions in order.
struct Program {
    std::vector<NodePtr> definitions;
};

}  // namespace script
