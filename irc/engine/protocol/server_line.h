#pragma once
/// One line from a server split into its sender, command word and parameters.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

struct ServerLine {
    /// The prefix up to any "!": a nick, or a server name (which holds a dot); empty without prefix.
    std::string sender;
    /// The text after "!" in the prefix.
    std::optional<std::string> userHost;
    /// The text between "!" and the last "@".
    std::optional<std::string> user;
    /// The text after that "@", or the whole user@host when it has no "@".
    std::optional<std::string> host;
    /// The command word or numeric; empty when the line had none.
    std::string command;
    /// At most nine parameters; the ninth keeps the rest of an unsplit line, and a trailing ":"
    /// parameter keeps its blanks.
    std::vector<std::string> params;

    /// The sender's mask for ignore and friend checks: sender!user@host with one leading "~" of the
    /// user@host removed; nothing without a user@host.
    std::optional<std::string> fullMask() const;
    /// The same mask with the "~" kept, as WALLOPS checks it.
    std::optional<std::string> rawMask() const;
    /// Parameter `index` (0 is the first after the command word), or nothing.
    const std::string* param(std::size_t index) const;
};

inline constexpr std::size_t kMaxServerParams = 9;

/// Splits a line whose line feed and carriage return have already been cut.
ServerLine parseServerLine(std::string_view line);

/// Cuts one trailing line feed and then one trailing carriage return.
std::string_view trimLineEnd(std::string_view line);

}  // namespace irc
