// The built-ins that reach outside the evaluation: the engine through the port (connection, channels,
// friends, hooks, timers), the clock, the random generator, the aliases and the symbol table.

#include <random>
#include <string>

#include "base/ascii.h"
#include "base/civil_time.h"
#include "builtins.h"
#include "message.h"

namespace script {
namespace {

thread_local int tParsedCommands = 0;

/// The texts of the integer, string and char arguments, in order and without separators.
std::string joinArguments(std::span<const Value> arguments) {
    std::string text;
    for (const Value& value : arguments) {
        switch (value.type) {
            case ValueType::Integer:
                text += std::to_string(value.integer);
                break;
            case ValueType::String:
                text += value.textOrEmpty();
                break;
            case ValueType::Char:
                text.push_back(value.character);
                break;
            default:
                break;
        }
    }
    return text;
}

Value nullOr(const std::optional<std::string>& text) {
    return text ? Value::makeString(*text) : Value::makeNull();
}

MemberFilter filterOf(Builtin id) {
    switch (id) {
        case Builtin::Opnick:
        case Builtin::COpnick:
            return MemberFilter::Operators;
        case Builtin::Nopnick:
        case Builtin::CNopnick:
            return MemberFilter::NonOperators;
        case Builtin::Vnick:
        case Builtin::CVnick:
            return MemberFilter::Voiced;
        case Builtin::Nvnick:
        case Builtin::CNvnick:
            return MemberFilter::NonVoiced;
        default:
            return MemberFilter::All;
    }
}

/// The access flag that a letter of `ismode` names, or 0 for any other letter.
std::uint32_t accessFlag(char letter) {
    constexpr std::string_view kLetters = "acijnopuv";
    const std::size_t at = kLetters.find(letter);
    return letter == '\0' || at == std::string_view::npos ? 0 : 1u << at;
}

HookList hookListOf(Builtin id) {
    switch (id) {
        case Builtin::AddCtcpHook:
        case Builtin::RemoveCtcpHook:
            return HookList::Ctcp;
        case Builtin::AddDccHook:
        case Builtin::RemoveDccHook:
            return HookList::Dcc;
        case Builtin::AddRawHook:
        case Builtin::RemoveRawHook:
            return HookList::Raw;
        default:
            return HookList::Server;
    }
}

constexpr std::string_view kRawHookName = "NONE";

Value writeVariable(Evaluator& evaluator, Builtin id, std::span<const Value> a) {
    const std::string& name = a[0].textOrEmpty();
    const SymbolPtr variable =
        evaluator.state().symbols.find(SymbolKind::String, name, evaluator.evaluation().functionName);
    if (!variable) {
        evaluator.status(formatMessage("*** No such variable \"%s\"\n", {name}));
        return Value::makeVoid();
    }
    const std::string_view value = a[1].textOrEmpty();
    const auto limited = [&](std::int32_t n) {
        return value.substr(0, n <= 0 ? 0 : static_cast<std::size_t>(n));
    };
    std::optional<std::string>& text = variable->cell->text;
    switch (id) {
        case Builtin::Strcpy:
            text = std::string(value);
            break;
        case Builtin::Strncpy:
            text = std::string(limited(a[2].integer));
            break;
        case Builtin::Strcat:
            text = text.value_or(std::string()) + std::string(value);
            break;
        default:
            text = text.value_or(std::string()) + std::string(limited(a[2].integer));
            break;
    }
    return Value::makeVoid();
}

}  // namespace

bool runningParsedCommand() {
    return tParsedCommands > 0;
}

Value runEngineBuiltin(Evaluator& evaluator, Builtin id, std::span<const Value> a) {
    InterpreterState& state = evaluator.state();
    Evaluation& evaluation = evaluator.evaluation();
    ScriptHost& host = state.host;
    const ConnectionId connection = evaluation.connection;
    switch (id) {
        case Builtin::Asctime: {
            const std::int64_t when = a[0].integer;
            return Value::makeString(base::formatCtime(base::civilFromUnix(when, host.utcOffsetAt(when))));
        }
        case Builtin::Rand: {
            const std::int32_t low = a[0].integer;
            const std::int32_t high = a[1].integer;
            if (high <= low) {
                return Value::makeInteger(low);
            }
            std::uniform_int_distribution<std::int64_t> draw(low, std::int64_t{high} - 1);
            return Value::makeInteger(static_cast<std::int32_t>(draw(state.random)));
        }
        case Builtin::RawPrint:
            host.sendRaw(connection, joinArguments(a));
            return Value::makeVoid();
        case Builtin::ParseCommand: {
            const std::string line = joinArguments(a);
            ++tParsedCommands;
            host.runCommand(connection, line);
            --tParsedCommands;
            return Value::makeVoid();
        }
        case Builtin::Nick:
        case Builtin::Opnick:
        case Builtin::Nopnick:
        case Builtin::Vnick:
        case Builtin::Nvnick:
            return nullOr(host.channelMember(connection, a[0].textOrEmpty(), filterOf(id), a[1].integer));
        case Builtin::CNick:
        case Builtin::COpnick:
        case Builtin::CNopnick:
        case Builtin::CVnick:
        case Builtin::CNvnick: {
            const std::optional<std::int32_t> count =
                host.channelMemberCount(connection, a[0].textOrEmpty(), filterOf(id));
            return count ? Value::makeInteger(*count) : Value::makeNull();
        }
        case Builtin::Ison:
            return Value::makeInteger(
                host.isOnChannel(connection, a[0].textOrEmpty(), a[1].textOrEmpty()) ? 1 : -1);
        case Builtin::Isfriend:
            return nullOr(host.friendMatchingMask(a[0].textOrEmpty()));
        case Builtin::Ismode: {
            const std::string& nick = a[0].textOrEmpty();
            const std::string& channel = a[1].textOrEmpty();
            const FriendAccess access = host.friendChannelAccess(nick, channel);
            if (access.found == FriendAccess::Found::NoFriend) {
                evaluator.status(formatMessage("*** %s is not on your friend list.\n", {nick}));
                return Value::makeVoid();
            }
            if (access.found == FriendAccess::Found::NoChannelEntry) {
                evaluator.status(formatMessage("*** %s does not have access to %s.\n", {nick, channel}));
                return Value::makeVoid();
            }
            const std::string& letter = a[2].textOrEmpty();
            const std::uint32_t flag = accessFlag(letter.empty() ? '\0' : letter.front());
            if (flag == 0) {
                return Value::makeInteger(-1);
            }
            return Value::makeInteger((access.flags & flag) != 0 ? 1 : 0);
        }
        case Builtin::Isfchan: {
            const FriendAccess access = host.friendChannelAccess(a[0].textOrEmpty(), a[1].textOrEmpty());
            constexpr std::int32_t kNoFriend = -1, kNoEntry = -2, kEntry = -3;
            return Value::makeInteger(access.found == FriendAccess::Found::NoFriend         ? kNoFriend
                                      : access.found == FriendAccess::Found::NoChannelEntry ? kNoEntry
                                                                                            : kEntry);
        }
        case Builtin::Strcpy:
        case Builtin::Strncpy:
        case Builtin::Strcat:
        case Builtin::Strncat:
            return writeVariable(evaluator, id, a);
        case Builtin::AddHook:
        case Builtin::AddCtcpHook:
        case Builtin::AddDccHook:
            // The registry may refuse the hook (level above 50, name and level taken); no message.
            host.addHook(hookListOf(id), base::toAsciiUpper(a[0].textOrEmpty()), a[1].integer,
                         {evaluation.scriptName, a[2].textOrEmpty()});
            return Value::makeVoid();
        case Builtin::AddRawHook:
            host.addHook(HookList::Raw, kRawHookName, a[0].integer,
                         {evaluation.scriptName, a[1].textOrEmpty()});
            return Value::makeVoid();
        case Builtin::RemoveHook:
        case Builtin::RemoveCtcpHook:
        case Builtin::RemoveDccHook:
            return Value::makeInteger(host.removeHook(hookListOf(id), a[0].textOrEmpty(), a[1].integer) ? 1
                                                                                                        : -1);
        case Builtin::RemoveRawHook:
            return Value::makeInteger(host.removeHook(HookList::Raw, kRawHookName, a[0].integer) ? 1 : -1);
        case Builtin::HaltHooks:
            host.haltHooks();
            return Value::makeVoid();
        case Builtin::AddAlias:
            state.addAlias(a[0].textOrEmpty(), a[1].textOrEmpty(), evaluation.scriptName);
            return Value::makeVoid();
        case Builtin::AddTimer:
            host.addTimer(
                connection,
                {a[0].integer, a[1].integer, a[2].integer, {evaluation.scriptName, a[3].textOrEmpty()}});
            return Value::makeVoid();
        case Builtin::RemoveTimer:
            if (a[0].type == ValueType::Integer) {
                host.removeTimer(connection, a[0].integer);
            }
            return Value::makeVoid();
        default:
            return Value::makeVoid();
    }
}

}  // namespace script
