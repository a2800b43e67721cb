#include "irc/engine/protocol/server_line.h"

namespace irc {

namespace {

std::string withoutTilde(std::string_view text) {
    if (!text.empty() && text.front() == '~') {
        text.remove_prefix(1);
    }
    return std::string(text);
}

}  // namespace

std::optional<std::string> ServerLine::fullMask() const {
    if (!userHost) {
        return std::nullopt;
    }
    return sender + "!" + withoutTilde(*userHost);
}

std::optional<std::string> ServerLine::rawMask() const {
    if (!userHost) {
        return std::nullopt;
    }
    return sender + "!" + *userHost;
}

const std::string* ServerLine::param(std::size_t index) const {
    return index < params.size() ? &params[index] : nullptr;
}

std::string_view trimLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

ServerLine parseServerLine(std::string_view rest) {
    ServerLine parsed;
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
        const std::size_t blank = rest.find(' ');
        std::string_view prefix = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        const std::size_t bang = prefix.find('!');
        parsed.sender = std::string(prefix.substr(0, bang));
        if (bang != std::string_view::npos) {
            const std::string_view userHost = prefix.substr(bang + 1);
            parsed.userHost = std::string(userHost);
            const std::size_t at = userHost.rfind('@');
            if (at != std::string_view::npos) {
                parsed.user = std::string(userHost.substr(0, at));
                parsed.host = std::string(userHost.substr(at + 1));
            } else {
                parsed.host = std::string(userHost);
            }
        }
    }
    // Words: the command word and up to nine parameters.
    std::vector<std::string> words;
    while (true) {
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
        if (rest.empty()) {
            break;
        }
        if (rest.front() == ':') {
            words.emplace_back(rest.substr(1));
            break;
        }
        if (words.size() == kMaxServerParams) {
            words.emplace_back(rest);
            break;
        }
        const std::size_t blank = rest.find(' ');
        words.emplace_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank);
    }
    if (!words.empty()) {
        parsed.command = std::move(words.front());
        parsed.params.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
    }
    return parsed;
}

}  // namespace irc
