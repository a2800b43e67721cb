#include "builtin_table.h"

namespace script {
namespace {

using P = Param;
constexpr P I = P::Int, S = P::String, C = P::Char, F = P::Function, N = P::Name, A = P::Any;

constexpr BuiltinSpec row(std::string_view keyword, Builtin id, std::initializer_list<P> params,
                          std::string_view message, bool writeBack = false, std::string_view second = {}) {
    BuiltinSpec spec{keyword, id, {}, 0, false, writeBack, message, second};
    for (P p : params) {
        spec.params[spec.paramCount++] = p;
    }
    return spec;
}
constexpr BuiltinSpec variadic(std::string_view keyword, Builtin id) {
    return BuiltinSpec{keyword, id, {A}, 1, true, false, {}, {}};
}

using B = Builtin;
constexpr std::string_view kNickMessage = "*** Invalid argument to nick()\n";
constexpr std::string_view kReplaceMessage = "*** Invalid argument to replace()\n";
constexpr std::string_view kStrlenMessage = "*** Invalid argument to strlen()\n";

// In the order of the Builtin enumeration.
constexpr BuiltinSpec kBuiltins[] = {
    row("asctime", B::Asctime, {I}, "*** Invalid argument to asctime().\n"),
    row("duration", B::Duration, {I}, "*** Invalid argument to duration()\n"),
    row("abs", B::Abs, {I}, "*** Invalid argument to abs()\n"),
    row("chr", B::Chr, {I}, "*** Invalid argument to chr()\n"),
    row("asc", B::Asc, {S}, "*** Invalid argument to asc()\n"),
    row("strlen", B::Strlen, {S}, kStrlenMessage),
    row("upper", B::Upper, {S}, kStrlenMessage),
    row("lower", B::Lower, {S}, kStrlenMessage),
    row("left", B::Left, {S, I}, "*** Invalid argument to left()\n"),
    row("right", B::Right, {S, I}, "*** Invalid argument to right()\n"),
    row("mid", B::Mid, {S, I, I}, "*** Invalid argument to mid()\n"),
    row("pos", B::Pos, {S, S}, "*** Invalid argument to pos()\n"),
    row("replace", B::Replace, {S, S, S}, kReplaceMessage, true),
    row("replace_first", B::ReplaceFirst, {S, S, S}, kReplaceMessage, true),
    row("remove", B::Remove, {S, S}, kReplaceMessage, true),
    row("remove_first", B::RemoveFirst, {S, S}, kReplaceMessage, true),
    row("strip", B::Strip, {S}, "*** Invalid argument to strip()\n", true),
    row("count", B::Count, {S, S}, kReplaceMessage),
    row("addtok", B::Addtok, {S, S, S}, "*** Invalid argument to addtok()\n", true),
    row("findtok", B::Findtok, {S, S, S}, "*** Invalid argument to findtok()\n"),
    row("gettok", B::Gettok, {S, I, S}, "*** Invalid argument to gettok()\n"),
    row("instok", B::Instok, {S, S, I, S}, "*** Invalid argument to instok()\n", true),
    row("remtok", B::Remtok, {S, S, S}, "*** Invalid argument to remtok()\n", true),
    row("reptok", B::Reptok, {S, S, S, S}, "*** Invalid argument to instok()\n", true),
    row("rand", B::Rand, {I, I}, "*** Invalid argument to rand()\n"),
    row("add_hook", B::AddHook, {S, I, F}, "*** Invalid argument to add_hook()\n"),
    row("add_alias", B::AddAlias, {S, F}, "*** Invalid argument to add_alias()\n"),
    row("add_ctcp_hook", B::AddCtcpHook, {S, I, F}, "*** Invalid argument to add_ctcp()\n"),
    variadic("raw_print", B::RawPrint),
    row("nick", B::Nick, {S, I}, kNickMessage),
    row("opnick", B::Opnick, {S, I}, kNickMessage),
    row("nopnick", B::Nopnick, {S, I}, kNickMessage),
    row("vnick", B::Vnick, {S, I}, kNickMessage),
    row("nvnick", B::Nvnick, {S, I}, kNickMessage),
    row("c_nick", B::CNick, {S}, kNickMessage),
    row("c_opnick", B::COpnick, {S}, kNickMessage),
    row("c_nopnick", B::CNopnick, {S}, kNickMessage),
    row("c_vnick", B::CVnick, {S}, kNickMessage),
    row("c_nvnick", B::CNvnick, {S}, kNickMessage),
    variadic("parse_command", B::ParseCommand),
    row("strchr", B::Strchr, {S, C}, "*** Invalid argument to strchr()\n"),
    row("isfriend", B::Isfriend, {S}, "*** Invalid argument to isfriend()\n"),
    row("ison", B::Ison, {S, S}, "*** Invalid argument to ison()\n", false, "*** invalid arg"),
    row("ismode", B::Ismode, {S, S, S}, "*** Invalid argument to ismode()\n"),
    row("isfchan", B::Isfchan, {S, S}, "*** Invalid argument to isfchan()"),
    row("strcmp", B::Strcmp, {S, S}, "*** Invalid argument to strcmp()\n"),
    row("strncmp", B::Strncmp, {S, S, I}, "*** Invalid argument to strncmp()\n"),
    row("strcpy", B::Strcpy, {N, S}, "*** Invalid argument to strcpy()\n"),
    row("strncpy", B::Strncpy, {N, S, I}, "*** Invalid argument to strncpy()\n"),
    row("strcat", B::Strcat, {N, S}, "*** Invalid argument to strcat()\n"),
    row("strncat", B::Strncat, {N, S, I}, "*** Invalid argument to strncat()\n"),
    row("add_timer", B::AddTimer, {I, I, I, F}, "*** Invalid argument to add_timer()\n"),
    row("remove_timer", B::RemoveTimer, {A}, {}),
    row("halt_hooks", B::HaltHooks, {}, {}),
    row("remove_hook", B::RemoveHook, {S, I}, "*** Invalid argument to remove_hook()"),
    row("remove_ctcp_hook", B::RemoveCtcpHook, {S, I}, "*** Invalid argument to remove_ctcp()"),
    row("add_dcc_hook", B::AddDccHook, {S, I, F}, "*** Invalid argument to add_dcc()\n"),
    row("remove_dcc_hook", B::RemoveDccHook, {S, I}, "*** Invalid argument to remove_dcc()"),
    row("add_raw_hook", B::AddRawHook, {I, F}, "*** Invalid argument to add_raw()\n"),
    row("remove_raw_hook", B::RemoveRawHook, {I}, "*** Invalid argument to remove_raw()"),
};

}  // namespace

const BuiltinSpec* findBuiltin(std::string_view keyword) {
    for (const BuiltinSpec& spec : kBuiltins) {
        if (spec.keyword == keyword) {
            return &spec;
        }
    }
    return nullptr;
}

const BuiltinSpec& builtinSpec(Builtin id) {
    return kBuiltins[static_cast<std::size_t>(id)];
}

static_assert(std::size(kBuiltins) == static_cast<std::size_t>(Builtin::RemoveRawHook) + 1);

}  // namespace script
