#pragma once
/// Builds the syntax tree of a script by recursive descent. It stops at the first token that no
/// rule accepts; the definitions completed before it are kept.

#include <optional>
#include <string>
#include <string_view>

#include "syntax_tree.h"

namespace script {

struct ParseError {
    int line = 0;
    std::string message;  ///< "syntax error", or "yacc stack overflow" for nesting too deep
};

struct ParseOutcome {
    Program program;
    std::optional<ParseError> error;
};

ParseOutcome parseScript(std::string_view source);

}  // namespace script
