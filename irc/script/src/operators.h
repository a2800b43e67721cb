#pragma once
/// The value rules of the arithmetic, comparison and logic operators. Integers wrap at 32 bits and
/// never trap; truth is the integer 1 and falsehood -1.

#include <functional>
#include <string_view>

#include "script/value.h"
#include "syntax_tree.h"

namespace script {

using StatusSink = std::function<void(std::string_view)>;

/// The result of `left op right`, writing the operator's messages to `status`.
Value applyOperator(BinaryOp op, const Value& left, const Value& right, const StatusSink& status);

}  // namespace script
