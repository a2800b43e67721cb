#pragma once
/// The built-in functions: their keywords, the arguments they take and the message each writes for
/// an argument of the wrong type. The parser takes the keywords and counts from here, the evaluator
/// the types and messages.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace script {

enum class Builtin : std::uint8_t {
    Asctime,
    Duration,
    Abs,
    Chr,
    Asc,
    Strlen,
    Upper,
    Lower,
    Left,
    Right,
    Mid,
    Pos,
    Replace,
    ReplaceFirst,
    Remove,
    RemoveFirst,
    Strip,
    Count,
    Addtok,
    Findtok,
    Gettok,
    Instok,
    Remtok,
    Reptok,
    Rand,
    AddHook,
    AddAlias,
    AddCtcpHook,
    RawPrint,
    Nick,
    Opnick,
    Nopnick,
    Vnick,
    Nvnick,
    CNick,
    COpnick,
    CNopnick,
    CVnick,
    CNvnick,
    ParseCommand,
    Strchr,
    Isfriend,
    Ison,
    Ismode,
    Isfchan,
    Strcmp,
    Strncmp,
    Strcpy,
    Strncpy,
    Strcat,
    Strncat,
    AddTimer,
    RemoveTimer,
    HaltHooks,
    RemoveHook,
    RemoveCtcpHook,
    AddDccHook,
    RemoveDccHook,
    AddRawHook,
    RemoveRawHook,
};

/// What an argument must be. `Name` is an identifier written in the call and not evaluated.
enum class Param : std::uint8_t { Int, String, Char, Function, Name, Any };

struct BuiltinSpec {
    std::string_view keyword;
    Builtin id;
    std::array<Param, 4> params;
    std::uint8_t paramCount;
    bool variadic;   ///< one or more arguments of any type
    bool writeBack;  ///< a text result is also stored in the variable named by the first argument
    std::string_view message;
    std::string_view secondMessage;  ///< for the second argument, when it has a message of its own
};

/// The built-in with that keyword, or none.
const BuiltinSpec* findBuiltin(std::string_view keyword);
const BuiltinSpec& builtinSpec(Builtin id);

}  // namespace script
