/*
 * Turns a received DCC text into an Offer, and builds the DCC lines that we send. parseOffer runs
 * one WordReader over the text: it takes the leading word and the type, then hands the same reader
 * to the parser of that type, which must read its fields in wire order. Results come back through
 * failed or parsed. offerErrorLine reads the text a second time for its messages, because a failed
 * parse keeps no Offer. The outgoing DCC offers and replies share ctcpLine for their framing.
 */
#include "irc/engine/dcc/offer.h"

#include <array>
#include <limits>

namespace irc::dcc {
namespace {

// It can cling to the last word of a text with no blank before it, so number and parseOffer both
// allow for it.
constexpr char kCtcpDelimiter = '\001';

struct TypeName {
    std::string_view word;
    OfferType type;
};
// Matched exactly and in upper case: "chat" finds no entry and leaves the offer at
// OfferType::unknown.
constexpr std::array<TypeName, 6> kTypes = {{
    {"CHAT", OfferType::chat},
    {"ECHAT", OfferType::echat},
    {"SEND", OfferType::send},
    {"INVITE", OfferType::invite},
    {"ACCEPT", OfferType::accept},
    {"RESUME", OfferType::resume},
}};

std::string_view withoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

/// The words of a text taken off its front one at a time; blanks separate them.
class WordReader {
public:
    explicit WordReader(std::string_view text) : rest_(text) {}

    // Gives nothing once only blanks are left, and goes on giving nothing, so several calls may be
    // made before their results are checked, as parseInvite does.
    std::optional<std::string_view> word() {
        skipBlanks();
        if (rest_.empty()) {
            return std::nullopt;
        }
        const std::size_t end = rest_.find(' ');
        const std::string_view taken = rest_.substr(0, end);
        // The blank that ended the word stays in rest_ and is skipped by the next read.
        // remove_prefix needs a real count, so npos is replaced by the length that is left.
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        return taken;
    }

    /// A name: a plain word, or everything between a double quote and the next one.
    std::optional<std::string> name(bool& malformed) {
        skipBlanks();
        if (rest_.empty()) {
            return std::nullopt;
        }
        // Only a quote at the front opens a quoted name; one inside a word is an ordinary
        // character. word() cannot come back empty here, because rest_ starts with a non-blank.
        if (rest_.front() != '"') {
            return std::string(*word());
        }
        const std::size_t close = rest_.find('"', 1);
        if (close == std::string_view::npos) {
            // Tells an unclosed quote from a missing name, since both return nothing. The flag is
            // never cleared here, so the caller has to start it at false.
            malformed = true;
            return std::nullopt;
        }
        // In "my file" 20 the closing quote is at index 8: the name is the 7 characters after the
        // first quote, and 9 are removed, leaving the blank and 20. An empty pair of quotes gives
        // an empty name, not a missing one.
        std::string taken(rest_.substr(1, close - 1));
        rest_.remove_prefix(close + 1);
        return taken;
    }

    /// A decimal number no larger than `limit`, ended by a blank, the CTCP delimiter or the end.
    std::optional<std::uint64_t> number(std::uint64_t limit) {
        skipBlanks();
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (digits < rest_.size() && rest_[digits] >= '0' && rest_[digits] <= '9') {
            const auto digit = static_cast<std::uint64_t>(rest_[digits] - '0');
            // Tested before multiplying, so value * 10 + digit cannot wrap even when the limit is
            // the largest 64-bit number. With limit 65535 and value 6553, digit 5 passes, as 65530
            // / 10 is 6553; digit 6 fails, as 65529 / 10 is 6552.
            if (value > (limit - digit) / 10) {
                return std::nullopt;
            }
            value = value * 10 + digit;
            ++digits;
        }
        // A sign, a letter or the end of the text gives no digits and fails; so does a number with
        // a tail, such as 12ab.
        if (digits == 0 ||
            (digits < rest_.size() && rest_[digits] != ' ' && rest_[digits] != kCtcpDelimiter)) {
            return std::nullopt;
        }
        rest_.remove_prefix(digits);
        return value;
    }

    std::string_view rest() const { return rest_; }

private:
    void skipBlanks() {
        while (!rest_.empty() && rest_.front() == ' ') {
            rest_.remove_prefix(1);
        }
    }

    std::string_view rest_;
};

// Held as 64-bit values so that number can take them as limits. A value that passes fits its
// narrower field, so the later casts lose nothing.
constexpr std::uint64_t kMaxAddress = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMaxPort = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t kMaxSize = std::numeric_limits<std::uint64_t>::max();

// Reads the address, then the port. The offer is written only after both have been read, so a
// failure leaves those fields as they were.
bool readEndpoint(WordReader& reader, Offer& offer) {
    const auto address = reader.number(kMaxAddress);
    if (!address) {
        return false;
    }
    // Port 0 names no listener: such an offer can never be connected to.
    const auto port = reader.number(kMaxPort);
    if (!port || *port == 0) {
        return false;
    }
    offer.address = static_cast<std::uint32_t>(*address);
    offer.port = static_cast<std::uint16_t>(*port);
    return true;
}

OfferParse failed(OfferError error) {
    return OfferParse{std::nullopt, error};
}

// The error is just a filler here and means nothing while an offer is present, which is why
// offerErrorLine looks at the offer first.
OfferParse parsed(Offer offer) {
    return OfferParse{std::move(offer), OfferError::missingWord};
}

// The third word is kept but not checked. A missing address or port counts as improperSyntax, not
// missingWord, so it is reported instead of dropped silently.
OfferParse parseChat(WordReader& reader, Offer offer) {
    const auto third = reader.word();
    if (!third) {
        return failed(OfferError::missingWord);
    }
    offer.argument = *third;
    return readEndpoint(reader, offer) ? parsed(std::move(offer)) : failed(OfferError::improperSyntax);
}

OfferParse parseSend(WordReader& reader, Offer offer) {
    bool malformed = false;
    auto name = reader.name(malformed);
    if (!name) {
        return failed(malformed ? OfferError::malformedName : OfferError::missingWord);
    }
    offer.argument = std::move(*name);
    // Copied before readEndpoint moves the reader on, so that it still begins with the address.
    offer.rest = std::string(withoutLeadingBlanks(reader.rest()));
    if (!readEndpoint(reader, offer)) {
        return failed(OfferError::improperSyntax);
    }
    // A size of 0 is accepted; only a missing or unreadable one fails.
    const auto size = reader.number(kMaxSize);
    if (!size) {
        return failed(OfferError::improperSyntax);
    }
    offer.size = *size;
    return parsed(std::move(offer));
}

// The order on the wire is flag, host, id, address, port.
OfferParse parseInvite(WordReader& reader, Offer offer) {
    const auto flag = reader.word();
    const auto host = reader.word();
    const auto id = reader.word();
    if (!flag || !host || !id) {
        return failed(OfferError::missingWord);
    }
    // Any word other than a single 0 means encrypted, so 1 and 00 both do.
    offer.encrypted = *flag != "0";
    offer.hostNick = *host;
    offer.argument = *id;
    return readEndpoint(reader, offer) ? parsed(std::move(offer)) : failed(OfferError::improperSyntax);
}

/// ACCEPT and RESUME: a name that is not used, then a port and a position.
OfferParse parseContinuation(WordReader& reader, Offer offer) {
    bool malformed = false;
    auto name = reader.name(malformed);
    if (!name) {
        // The malformed flag is not consulted: a missing name and an unclosed quote both end as
        // improperSyntax.
        return failed(OfferError::improperSyntax);
    }
    offer.argument = std::move(*name);
    const auto port = reader.number(kMaxPort);
    // Without a port the position stays empty too, so the one test below covers both and *port is
    // known to hold a value.
    const auto position = port ? reader.number(kMaxSize) : std::nullopt;
    if (!position) {
        return failed(OfferError::improperSyntax);
    }
    offer.port = static_cast<std::uint16_t>(*port);
    offer.position = *position;
    return parsed(std::move(offer));
}

// A name without a blank stays bare, so a.txt goes out as it is.
std::string wireName(std::string_view name) {
    return name.find(' ') == std::string_view::npos ? std::string(name) : offerName(name);
}

std::string ctcpLine(std::string_view nick, std::string_view body) {
    std::string line = "PRIVMSG ";
    line += nick;
    line += " :\001DCC ";
    line += body;
    line += "\001\n";
    return line;
}

}  // namespace

// The leading word is stored as it came and compared with nothing, so the caller has to pass a DCC
// text.
OfferParse parseOffer(std::string_view text) {
    WordReader reader(text);
    const auto dccWord = reader.word();
    const auto typeWord = reader.word();
    if (!dccWord || !typeWord) {
        return failed(OfferError::missingWord);
    }
    Offer offer;
    offer.dccWord = *dccWord;
    offer.typeWord = *typeWord;
    std::string_view type = *typeWord;
    // A type with nothing after it still carries the closing delimiter, as in "\001DCC FOO\001".
    // Only this local view is trimmed; typeWord keeps the delimiter.
    if (type.ends_with(kCtcpDelimiter)) {
        type.remove_suffix(1);
    }
    for (const TypeName& known : kTypes) {
        if (type == known.word) {
            offer.type = known.type;
        }
    }
    switch (offer.type) {
        case OfferType::chat:
        case OfferType::echat:
            return parseChat(reader, std::move(offer));
        case OfferType::send:
            return parseSend(reader, std::move(offer));
        case OfferType::invite:
            return parseInvite(reader, std::move(offer));
        case OfferType::accept:
        case OfferType::resume:
            return parseContinuation(reader, std::move(offer));
        case OfferType::unknown:
            break;
    }
    return parsed(std::move(offer));
}

std::string offerErrorLine(const OfferParse& parse, std::string_view text, std::string_view peerNick) {
    if (parse.offer || parse.error == OfferError::missingWord) {
        return {};
    }
    const std::string nick(peerNick);
    // Only parseSend reports malformedName, hence the fixed word SEND.
    if (parse.error == OfferError::malformedName) {
        return "*** Malformed DCC SEND request from " + nick + ", ignoring.\n";
    }
    WordReader reader(text);
    reader.word();
    const std::string_view type = reader.word().value_or("");
    if (type == "CHAT") {
        return "*** Ignoring DCC CHAT request from " + nick + " (improper syntax).";
    }
    if (type == "SEND") {
        // The flag is not looked at: an unclosed quote would have given malformedName, which is
        // handled above.
        bool malformed = false;
        const std::string name = reader.name(malformed).value_or("");
        return "*** Ignoring DCC SEND request from " + nick + " (improper syntax):\n\t " + name + " " +
               std::string(withoutLeadingBlanks(reader.rest())) + "\n";
    }
    return "*** Ignoring DCC " + std::string(type) + " request from " + nick + " (improper syntax)\n";
}

std::string unknownOfferLine(const Offer& offer, std::string_view senderAsReceived) {
    return "*** Unknown " + offer.dccWord + " " + offer.typeWord + " received from " +
           std::string(senderAsReceived) + "\n";
}

std::string chatOfferLine(std::string_view toNick, std::uint32_t ownAddress, std::uint16_t port) {
    return ctcpLine(toNick, "CHAT chat " + std::to_string(ownAddress) + " " + std::to_string(port));
}

std::string echatOfferLine(std::string_view toNick, std::uint32_t ownAddress, std::uint16_t port) {
    return ctcpLine(toNick, "ECHAT echat " + std::to_string(ownAddress) + " " + std::to_string(port));
}

std::string fileOfferLine(std::string_view toNick, std::string_view name, std::uint32_t ownAddress,
                          std::uint16_t port, std::uint64_t size) {
    return ctcpLine(toNick, "SEND " + wireName(name) + " " + std::to_string(ownAddress) + " " +
                                std::to_string(port) + " " + std::to_string(size));
}

std::string resumeRequestLine(std::string_view peerNick, std::string_view offeredName, std::uint16_t peerPort,
                              std::uint64_t localSize) {
    return ctcpLine(peerNick, "RESUME " + wireName(offeredName) + " " + std::to_string(peerPort) + " " +
                                  std::to_string(localSize));
}

std::string acceptLine(std::string_view peerNick, std::uint16_t ownPort, std::uint64_t position) {
    return ctcpLine(peerNick, "ACCEPT file.ext " + std::to_string(ownPort) + " " + std::to_string(position));
}

// The text goes out as it came, starting with its own \001, so no CTCP framing is added.
std::string forwardingLine(std::string_view nick, std::string_view ctcpText) {
    return "PRIVMSG " + std::string(nick) + " :" + std::string(ctcpText) + "\n";
}

std::string encryptionRefusalLine(std::string_view senderNick) {
    return "NOTICE " + std::string(senderNick) +
           " :Sorry, but I'm not using the encryption-enabled version of Velloran!\n";
}

// Adds the quotes to any name; the choice to leave a name bare is made in wireName.
std::string offerName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace irc::dcc
