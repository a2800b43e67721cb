/*
 * Turns the typed channel commands into IRC lines for the server, with notices and window events
 * for the host. A handler cuts words off the front of the arguments with splitToken, and where no
 * channel is given most fall back to the window typed in. Bans and unbans of a nick need its
 * user@host first: they finish at once if a member list has it, or wait in the connection's lookup
 * queue for the USERHOST reply.
 */
#include "irc/engine/commands/command_handlers.h"
#include "irc/engine/commands/intake.h"
#include "irc/engine/protocol/tokens.h"
#include "irc/engine/state/channel_changes.h"

#include <cstdlib>

namespace irc {

namespace {

// Any one of these characters is enough: "*!*@example.org" and "host.name" are masks, "bob" is a
// nick that has to be looked up.
bool isMask(std::string_view word) {
    return word.find_first_of("*!@.") != std::string_view::npos;
}

// Empty without a connection, so callers that need a channel must check for that.
std::string inputWindow(const CommandCall& call) {
    return call.connection ? call.connection->inputWindow : std::string();
}

/// Completes at once when a member list knows the nick's user@host; otherwise queues the lookup
/// (once: a duplicate is the same kind, channel and nick) and asks the server.
void lookUp(const CommandCall& call, const LookupEntry& lookup, bool ban) {
    // The connection is used unchecked here; /BAN and /UNBAN return early when there is none.
    Connection& c = *call.connection;
    if (const auto userHost = call.state.channels.findMemberUserHost(c.id, lookup.subject)) {
        if (ban) {
            banAfterLookup(call.state, c, lookup, *userHost);
        } else {
            unbanAfterLookup(call.state, c, lookup, *userHost);
        }
        return;
    }
    // Queued before the request goes out, so the entry is already there when the reply arrives.
    c.lookups.queue(lookup);
    send(call, "USERHOST " + lookup.subject + "\n");
}

/// Whom /BAN and /UNBAN name, and in which channel: "#channel target", or the target alone for
/// the window typed in.
struct BanTarget {
    std::string channel;
    // A view into the command's arguments, not a copy, so it must not outlive them; lookups that
    // wait take a std::string instead.
    std::string_view target;
    bool channelGiven;
};

/// Reads the target after the first word; nothing when a channel is named without one.
std::optional<BanTarget> banTarget(const CommandCall& call, std::string_view first, std::string_view& rest) {
    // Only "#" marks a channel here, so a word starting with "&" or "+" is read as the target.
    if (!first.starts_with("#")) {
        return BanTarget{.channel = inputWindow(call), .target = first, .channelGiven = false};
    }
    // Taking the target also moves the caller's rest past it, so what follows can be read as the
    // ban type.
    const auto target = splitToken(rest);
    if (!target) {
        return std::nullopt;
    }
    return BanTarget{.channel = std::string(first), .target = *target, .channelGiven = true};
}

}  // namespace

void cmdJoin(const CommandCall& call) {
    EngineState& state = call.state;
    if (call.connection == nullptr) {
        return;
    }
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first) {
        if (state.channels.any()) {
            print(call, "*** You are currently talking to " + inputWindow(call) + "\n");
        } else {
            print(call, "*** You are not on any channels.\n");
        }
        return;
    }
    // Relies on splitToken never yielding an empty word, since front() needs at least one
    // character.
    const char lead = first->front();
    // A bare name gets "#" in front: "linux secret" is sent as "JOIN #linux secret", while
    // "&local" is kept as typed.
    const std::string channel =
        (lead == '#' || lead == '&' || lead == '+') ? std::string(*first) : "#" + std::string(*first);
    const auto key = splitToken(rest);
    // Already joined: the server is not asked again, and the host gets an OwnJoin event for the
    // existing channel instead.
    if (const ChannelRecord* record = state.channels.find(call.connection->id, channel)) {
        print(call, "*** You are now talking to channel " + channel + "\n");
        HostEvent event = makeEvent(call.connection->id, Event::OwnJoin);
        // The stored name is used rather than the typed one, so the key matches the spelling the
        // channel was recorded under.
        event.windowKey = record->name;
        state.send(std::move(event));
        return;
    }
    send(call, key ? "JOIN " + channel + " " + std::string(*key) + "\n" : "JOIN " + channel + "\n");
}

void cmdPart(const CommandCall& call) {
    if (!call.state.channels.any()) {
        print(call, "*** You're not on any channels.\n");
        return;
    }
    std::string_view rest = call.arguments;
    const auto word = splitToken(rest);
    // The word is used as typed; unlike /JOIN, no "#" is added.
    const std::string channel = word ? std::string(*word) : inputWindow(call);
    // The close event is posted before the PART goes out, so the window does not wait for the
    // server's answer.
    HostEvent close = makeEvent(call.connection ? call.connection->id : 0, Event::CloseChannel);
    close.windowKey = channel;
    call.state.post(std::move(close));
    send(call, "PART " + channel + "\n");
}

void cmdPartAll(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    for (ChannelRecord* record : call.state.channels.ofConnection(call.connection->id)) {
        // The line is built before removeChannel, because the name is read from the record being
        // removed.
        send(call, "PART " + record->name + "\n");
        removeChannel(call.state, *record);
    }
}

void cmdCycle(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    const std::string window = inputWindow(call);
    // The window typed in may be a query or a channel already left; only a joined channel is
    // cycled.
    if (call.state.channels.find(call.connection->id, window) == nullptr) {
        return;
    }
    HostEvent close = makeEvent(call.connection->id, Event::CloseChannel);
    close.windowKey = window;
    call.state.post(std::move(close));
    // Both lines go in one send, so the JOIN follows directly after the PART.
    send(call, "PART " + window + "\nJOIN " + window + "\n");
}

void cmdKick(const CommandCall& call) {
    constexpr const char* kHint = "{channel} [nick] {reason}";
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first) {
        printSyntax(call.state, call.connection, call.verb, kHint);
        return;
    }
    std::string channel;
    std::string nick;
    // The first word decides the form: "#chat bob too loud" names the channel, while "bob too
    // loud" kicks bob from the window typed in.
    if (first->starts_with("#")) {
        channel = std::string(*first);
        const auto second = splitToken(rest);
        if (!second) {
            printSyntax(call.state, call.connection, call.verb, kHint);
            return;
        }
        nick = std::string(*second);
    } else {
        channel = inputWindow(call);
        nick = std::string(*first);
    }
    // What is left after the nick is the reason, otherwise the KickMessage setting. The colon in
    // the line below lets it contain spaces.
    const std::string reason =
        rest.empty() ? call.state.settings.stringOr(Var::KickMessage, "") : std::string(rest);
    send(call, "KICK " + channel + " " + nick + " :" + reason + "\n");
}

void cmdMode(const CommandCall& call) {
    send(call, call.arguments.empty() ? std::string("MODE\n") : "MODE " + std::string(call.arguments) + "\n");
}

void cmdOpVoice(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first) {
        return;
    }
    // The verb alone picks the mode: a leading "D" takes it away, and "OP" anywhere in it means
    // operator rather than voice. The tests are case-sensitive, so verbs must arrive in capitals.
    const char sign = call.verb.starts_with("D") ? '-' : '+';
    const std::string letters = call.verb.find("OP") != std::string_view::npos ? "oooo" : "vvvv";
    if (first->starts_with("#")) {
        // Typing "#chat ann bob" after OP sends "MODE #chat +oooo ann bob". In the other branch
        // the first word is itself a nick and goes back in front of the rest.
        send(call, "MODE " + std::string(*first) + " " + sign + letters + " " + std::string(rest) + "\n");
    } else {
        send(call, "MODE " + inputWindow(call) + " " + sign + letters + " " + std::string(*first) + " " +
                       std::string(rest) + "\n");
    }
}

void cmdMassMode(const CommandCall& call) {
    if (call.connection == nullptr) {
        return;
    }
    ChannelRecord* record = call.state.channels.find(call.connection->id, inputWindow(call));
    if (record == nullptr || record->members.empty()) {
        return;
    }
    struct MassMode {
        const char* verb;
        const char* preparing;
        const char* format;
        // True when the mode concerns operators, false for voice; it picks which member flag is
        // read.
        bool wantOp;
        // The flag value a member must have now to be included: false for giving a mode, true for
        // taking it away.
        bool flagSet;
    };
    constexpr MassMode kModes[] = {
        {"MOP", "*** Preparing mass op...", "+oooo", true, false},
        {"MDOP", "*** Preparing mass de-op...", "-oooo", true, true},
        {"MV", "*** Preparing mass voice...", "+vvvv", false, false},
        {"MDV", "*** Preparing mass de-voice...", "-vvvv", false, true},
    };
    const MassMode* mode = nullptr;
    for (const MassMode& candidate : kModes) {
        // Compared exactly; a verb missing from the table leaves mode null and the command ends
        // without output.
        if (call.verb == candidate.verb) {
            mode = &candidate;
        }
    }
    if (mode == nullptr) {
        return;
    }
    print(call, mode->preparing);
    std::vector<std::string> nicks;
    for (const ChannelMember& member : record->members) {
        const bool flag = mode->wantOp ? member.op : member.voice;
        // Leaves out members the change would not affect: MOP skips those who are operators
        // already, MDOP those who are not.
        if (flag != mode->flagSet) {
            continue;
        }
        // When taking a mode away the user's own nick is left out, so a mass de-op does not cost
        // them their own operator status.
        if (mode->flagSet && base::equalsFolded(member.nick, call.connection->nick)) {
            continue;
        }
        nicks.push_back(member.nick);
    }
    // Must match the four letters in the formats, as each letter takes one nick.
    constexpr std::size_t kPerLine = 4;
    std::string text;
    std::size_t index = 0;
    // Six nicks give two lines, the first with four and the second with two; index runs on across
    // lines, so no nick is repeated or lost.
    do {
        std::string line = "MODE " + record->name + " " + mode->format + " ";
        for (std::size_t n = 0; n < kPerLine && index < nicks.size(); ++n, ++index) {
            line += nicks[index] + " ";
        }
        text += line + "\n";
    } while (index < nicks.size());
    send(call, text);
}

void cmdBan(const CommandCall& call) {
    constexpr const char* kHint = "{channel} [nickname] {type}";
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first || call.connection == nullptr) {
        printSyntax(call.state, call.connection, call.verb, kHint);
        return;
    }
    const auto named = banTarget(call, *first, rest);
    if (!named) {
        printSyntax(call.state, call.connection, call.verb, kHint);
        return;
    }
    const auto& [channel, target, channelGiven] = *named;
    const auto typeWord = splitToken(rest);
    // Without a channel the ban has nowhere to go. The notice is left out only for a mask with a
    // type, which is ignored in a channel too.
    if (!channelGiven && channel.empty()) {
        if (!(typeWord && isMask(target))) {
            print(call, "*** You're not on any channels!\n");
        }
        return;
    }
    if (typeWord) {
        // Types shape a mask made from a nick's user@host, so a finished mask followed by a type
        // sends nothing.
        if (isMask(target)) {
            return;
        }
        // A word that is not a number reads as 0 and is therefore accepted as type 0.
        const int type = std::atoi(std::string(*typeWord).c_str());
        if (type > 9 || type < 0) {
            print(call, channelGiven ? std::string("*** Invalid ban type.\n")
                                     : "*** Invalid ban type \"" + std::to_string(type) + "\".\n");
            return;
        }
        // The type travels inside kind as an offset: type 3 is stored as 3 + kLookupForBan, so it
        // is still known when the reply comes.
        lookUp(call,
               LookupEntry{.kind = type + kLookupForBan, .key = channel, .subject = std::string(target)},
               true);
        return;
    }
    // A mask needs no lookup and is banned directly.
    if (isMask(target)) {
        send(call, "MODE " + channel + " +b " + std::string(target) + "\n");
        return;
    }
    // No type was typed, so the BanType setting supplies it; the 0 to 9 check above covers only
    // typed ones.
    lookUp(call,
           LookupEntry{.kind = call.state.settings.getInt(Var::BanType) + kLookupForBan,
                       .key = channel,
                       .subject = std::string(target)},
           true);
}

void cmdUnban(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto first = splitToken(rest);
    if (!first || call.connection == nullptr) {
        printSyntax(call.state, call.connection, call.verb, "{channel} [nick|mask]");
        return;
    }
    const auto named = banTarget(call, *first, rest);
    if (!named) {
        return;
    }
    // A mask is lifted exactly as typed; a nick must first be resolved to its user@host.
    if (isMask(named->target)) {
        send(call, "MODE " + named->channel + " -b " + std::string(named->target) + "\n");
        return;
    }
    lookUp(call,
           LookupEntry{.kind = kLookupForUnban, .key = named->channel, .subject = std::string(named->target)},
           false);
}

void cmdInvite(const CommandCall& call) {
    std::string_view rest = call.arguments;
    const auto nick = splitToken(rest);
    if (!nick) {
        printSyntax(call.state, call.connection, call.verb, "[user to invite] {channel}");
        return;
    }
    const auto channel = splitToken(rest);
    // The nick comes first and the channel second, so "bob" alone invites bob to the window typed
    // in.
    send(call,
         "INVITE " + std::string(*nick) + " " + (channel ? std::string(*channel) : inputWindow(call)) + "\n");
}

}  // namespace irc
