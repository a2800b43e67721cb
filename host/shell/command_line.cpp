/*
 * Turns command lines, links and paths given as text into values the host can work with.
 * splitCommandLine produces the kind of word list that parseCommandLine reads as options, and
 * parseLink reduces a link to a checked nick. The functions share no state, and the two parsers
 * report a refusal in what they return, as an error text or an empty optional.
 */
#include "host/shell/command_line.h"

#include "base/ascii.h"

#include <algorithm>

namespace host {

// Reading starts at the first element, so the list must not include the program's own name, which
// would be an unknown argument. Options read before an error stay in the result, so the caller has
// to look at the error first. When an option is repeated, the last one counts.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--profile") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                result.error = "--profile needs a directory";
                return result;
            }
            // The increment consumes the value, so the loop does not go on to read it as an
            // option.
            result.profile = arguments[++i];
        } else if (argument.rfind("--profile=", 0) == 0) {
            // Ten is the length of "--profile=", and "--command=" is just as long.
            result.profile = argument.substr(10);
        } else if (argument == "--command") {
            if (i + 1 >= arguments.size()) {
                result.error = "--command needs a link";
                return result;
            }
            result.command = arguments[++i];
        } else if (argument.rfind("--command=", 0) == 0) {
            result.command = argument.substr(10);
        } else {
            result.error = "unknown argument: " + argument;
            return result;
        }
    }
    return result;
}

namespace {

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the percent sign; without them the sign is kept as
        // it stands. "%5B" gives 5 * 16 + 11 = 91, which is "[".
        if (text[i] == '%' && i + 2 < text.size() && base::hexDigitValue(text[i + 1]) >= 0 &&
            base::hexDigitValue(text[i + 2]) >= 0) {
            out +=
                static_cast<char>(base::hexDigitValue(text[i + 1]) * 16 + base::hexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

/// Letters, digits and the specials an IRC nick may hold, not starting with a digit or "-".
bool isNick(std::string_view nick) {
    constexpr std::string_view kSpecials = "[]\\`_^{|}-";
    // The host puts the nick into a "/query" line for the engine, so a blank or line break let
    // through here would change that command. The test for empty comes first because the first
    // character is read next.
    if (nick.empty() || nick.size() > 64 || base::isAsciiDigit(nick[0]) || nick[0] == '-') {
        return false;
    }
    return std::all_of(nick.begin(), nick.end(), [&](char c) {
        return base::isAsciiAlnum(c) || kSpecials.find(c) != std::string_view::npos;
    });
}

}  // namespace

std::optional<LinkAction> parseLink(std::string_view link) {
    if (!base::startsWithFolded(link, "aim:")) {
        return std::nullopt;
    }
    link.remove_prefix(4);
    while (!link.empty() && link.front() == '/') {
        link.remove_prefix(1);
    }
    if (!base::startsWithFolded(link, "goim")) {
        return std::nullopt;
    }
    link.remove_prefix(4);
    // The question mark must follow at once, which also refuses longer action names that merely
    // begin with "goim".
    if (link.empty() || link.front() != '?') {
        return std::nullopt;
    }
    link.remove_prefix(1);
    // Parameters are "name=value" joined by "&"; the first screen name counts.
    while (!link.empty()) {
        const std::size_t end = std::min(link.find('&'), link.size());
        const std::string_view parameter = link.substr(0, end);
        // Skips the "&" as well. The last parameter has none, and removing more than the view
        // holds is undefined, so the count is capped.
        link.remove_prefix(std::min(end + 1, link.size()));
        if (base::startsWithFolded(parameter, "screenname=")) {
            // Decoding comes before the check, so that escaped characters are judged too. A first
            // screen name that fails refuses the link, even if a valid one follows.
            std::string nick = percentDecoded(parameter.substr(11));
            if (!isNick(nick)) {
                return std::nullopt;
            }
            return LinkAction{std::move(nick)};
        }
    }
    return std::nullopt;
}

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        // A word is added even when it stays empty, so a pair of quotes with nothing between them
        // gives an empty argument.
        std::string word;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            // What backslashes mean depends on whether a quote follows, so the run is counted
            // first. Two before a quote give one backslash and the quote opens or closes a group;
            // three give one backslash and a literal quote.
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                word.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    word += '"';
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                word.append(slashes, '\\');
                // The run of backslashes may have ended at a blank or at the end of the line, so
                // both are tested again before a character is taken.
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
                    word += line[i++];
                }
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string asDirectory(std::string path) {
    // Slashes are turned first, so that "C:/data/" is seen to end in a separator and gets no
    // second one. An empty path becomes a single backslash.
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    return path;
}

bool isAbsolutePath(std::string_view path) {
    // "C:data" fails for want of a separator after the colon, since it depends on the drive's
    // current directory.
    const bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool share =
        path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    return drive || share;
}

}  // namespace host
