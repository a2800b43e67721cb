/*
 * Computes the result of a binary operator on two values that are already evaluated. applyOperator
 * sends arithmetic and comparisons to their own functions and settles the logic operators itself.
 * Operands of unsuitable types do not throw: they give null, void or falsehood, in many cases with
 * a status line. Comparisons reduce both sides to an order of -1, 0 or 1, which holds() then tests
 * against the operator.
 */
#include "operators.h"

#include <cstdint>

#include "message.h"

namespace script {
namespace {

constexpr std::int32_t kTrue = 1;
// Falsehood is -1, not 0, so a result must not be tested as a C++ bool: both values are nonzero.
constexpr std::int32_t kFalse = -1;

Value truth(bool holds) {
    return Value::makeInteger(holds ? kTrue : kFalse);
}

// Keeps the low 32 bits: 2147483647 + 1 arrives as 2147483648 and comes out as -2147483648.
std::int32_t wrap(std::int64_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(n)));
}
char wrapChar(std::int64_t n) {
    return static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint64_t>(n)));
}
// Whether plain char is signed depends on the platform; the cast makes byte 200 count as -56
// everywhere.
std::int32_t signedChar(char c) {
    return static_cast<std::int8_t>(c);
}

bool isArithmeticOperand(const Value& v) {
    return v.type == ValueType::Integer || v.type == ValueType::Char;
}

/// In the order of the arithmetic operators.
constexpr std::string_view kBadArgument[] = {
    "*** Bad argument to '+'.", "*** Bad argument to '-'.", "*** Bad argument to '*'.",
    "*** Bad argument to '/'.", "*** Bad argument to '%'.",
};

/// 64-bit arithmetic cut back to the operands' width afterwards: wraps, and the smallest integer
/// divided by -1 gives itself instead of a trap.
std::int64_t compute(BinaryOp op, std::int64_t a, std::int64_t b) {
    // The caller must have ruled out a zero b for division and remainder. Operands of 32 bits
    // cannot overflow here, as their largest product is 2 to the power 62.
    switch (op) {
        case BinaryOp::Add:
            return a + b;
        case BinaryOp::Subtract:
            return a - b;
        case BinaryOp::Multiply:
            return a * b;
        case BinaryOp::Divide:
            return a / b;
        default:
            return a % b;
    }
}

// The left operand decides the result's type: the char 'a' + 1 gives the char 'b', while 1 + 'a'
// gives the integer 98.
Value arithmetic(BinaryOp op, const Value& left, const Value& right, const StatusSink& status) {
    if (!isArithmeticOperand(left)) {
        // The index works only while the five arithmetic operators come first in BinaryOp, in the
        // order of the texts.
        status(kBadArgument[static_cast<std::size_t>(op)]);
        return Value::makeNull();
    }
    if (!isArithmeticOperand(right)) {
        // A bad right operand writes no message, unlike a bad left one.
        return op == BinaryOp::Divide ? Value::makeVoid() : Value::makeNull();
    }
    const bool charResult = left.type == ValueType::Char;
    const std::int64_t a = charResult ? signedChar(left.character) : left.integer;
    // An integer on the left takes a char as a signed byte; a char on the left takes the integer whole.
    const std::int64_t b = right.type == ValueType::Char ? signedChar(right.character) : right.integer;
    // Caught before compute, where it would be undefined behaviour; the result is -1 in the left
    // operand's type.
    if ((op == BinaryOp::Divide || op == BinaryOp::Remainder) && b == 0) {
        status(formatMessage("*** Error: divide by zero (%d / %d))", {a, std::int64_t{0}}));
        return charResult ? Value::makeChar(wrapChar(-1)) : Value::makeInteger(-1);
    }
    const std::int64_t n = compute(op, a, b);
    return charResult ? Value::makeChar(wrapChar(n)) : Value::makeInteger(wrap(n));
}

bool holds(BinaryOp op, int order) {
    switch (op) {
        case BinaryOp::Equal:
            return order == 0;
        case BinaryOp::NotEqual:
            return order != 0;
        case BinaryOp::Greater:
            return order > 0;
        case BinaryOp::Less:
            return order < 0;
        case BinaryOp::GreaterEqual:
            return order >= 0;
        default:
            return order <= 0;
    }
}

int threeWay(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

bool isEquality(BinaryOp op) {
    return op == BinaryOp::Equal || op == BinaryOp::NotEqual;
}

/// NULL equals NULL, an unset string and the char 0; nothing else.
bool nullEquals(const Value& other) {
    return other.type == ValueType::Null || other.isUnsetString() ||
           (other.type == ValueType::Char && other.character == '\0');
}

Value comparison(BinaryOp op, const Value& left, const Value& right, const StatusSink& status) {
    using T = ValueType;
    // Void is sorted out first and yields void, which is neither truth nor falsehood; the switches
    // below never meet it.
    if (left.type == T::Void || right.type == T::Void) {
        if (op == BinaryOp::Equal) {
            status("*** Bad return values to argument in equals");
        }
        return Value::makeVoid();
    }
    // Reports a mismatch and answers falsehood whatever the operator, so even != gives -1 for
    // types that do not compare.
    const auto bad = [&](std::string_view pattern, std::initializer_list<MessageArgument> arguments) {
        status(formatMessage(pattern, arguments));
        return truth(false);
    };
    const std::string_view leftText = left.textOrEmpty();
    const std::string_view rightText = right.textOrEmpty();
    switch (left.type) {
        case T::Integer:
            switch (right.type) {
                case T::Integer:
                    return truth(holds(op, threeWay(left.integer, right.integer)));
                case T::Char:
                    return truth(holds(op, threeWay(left.integer, signedChar(right.character))));
                case T::String:
                    return bad("*** Bad comparison (%d vs %s)", {std::int64_t{left.integer}, rightText});
                case T::Null:
                    return bad("*** Bad comparison (%d vs NULL)", {std::int64_t{left.integer}});
                default:
                    return bad("*** Bad comparison (%d vs a function)", {std::int64_t{left.integer}});
            }
        case T::Char:
            switch (right.type) {
                case T::Char:
                    return truth(
                        holds(op, threeWay(signedChar(left.character), signedChar(right.character))));
                case T::Integer:
                    // The integer is cut to a byte here but not in the mirrored case above: a char
                    // of byte 200 == 200 compares -56 with -56 and holds, while 200 == that char
                    // compares 200 with -56 and does not.
                    return truth(
                        holds(op, threeWay(signedChar(left.character), signedChar(wrapChar(right.integer)))));
                case T::String:
                    return bad("*** Bad comparison (%c vs %s)", {left.character, rightText});
                case T::Null:
                    // Order 1 stands for "not equal" and has no direction; isEquality keeps <, >,
                    // <= and >= from reading it as one.
                    return truth(isEquality(op) && holds(op, left.character == '\0' ? 0 : 1));
                default:
                    return bad("*** Bad comparison (%c vs a function)", {left.character});
            }
        case T::String:
            switch (right.type) {
                case T::String:
                    if (!left.text || !right.text) {
                        // An unset string equals only another unset string; it has no order.
                        return truth(isEquality(op) && holds(op, !left.text && !right.text ? 0 : 1));
                    }
                    // Bytes compare as unsigned, and a prefix sorts before the longer text: "ab" <
                    // "abc".
                    return truth(holds(op, leftText.compare(rightText) < 0 ? -1
                                           : leftText == rightText         ? 0
                                                                           : 1));
                case T::Integer:
                    return bad("*** Bad comparison (%s vs %d)", {leftText, std::int64_t{right.integer}});
                case T::Char:
                    return bad("*** Bad comparisong (%s vs %c)", {leftText, right.character});
                case T::Null:
                    return truth(isEquality(op) && holds(op, nullEquals(left) ? 0 : 1));
                default:
                    return bad("*** Bad comparison (%s vs a function)", {leftText});
            }
        case T::Null:
            if (right.type == T::Integer || right.type == T::Function) {
                return bad("*** Bad NULL comparison.", {});
            }
            return truth(isEquality(op) && holds(op, nullEquals(right) ? 0 : 1));
        default:
            return bad("*** Bad comparison (function vs ?)", {});
    }
}

}  // namespace

Value applyOperator(BinaryOp op, const Value& left, const Value& right, const StatusSink& status) {
    switch (op) {
        case BinaryOp::Add:
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
        case BinaryOp::Divide:
        case BinaryOp::Remainder:
            return arithmetic(op, left, right, status);
        case BinaryOp::And:
            // Just the integer 1 counts as true, so 2 && 1 gives -1.
            return truth(left.isInteger(kTrue) && right.isInteger(kTrue));
        case BinaryOp::Or:
            return truth(left.isInteger(kTrue) || right.isInteger(kTrue));
        default:
            return comparison(op, left, right, status);
    }
}

}  // namespace script
