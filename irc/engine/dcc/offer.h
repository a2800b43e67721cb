#pragma once
/// The CTCP texts of DCC: reading a peer's offer or reply, and writing our own. A peer's text is
/// untrusted: numbers are read strictly (no sign, no wrap, no value beyond its field), and a name
/// in double quotes is read whole, so that a blank or a quote never shifts the words after it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irc::dcc {

enum class OfferType { chat, echat, send, invite, accept, resume, unknown };

/// One parsed "\001DCC ..." text.
struct Offer {
    OfferType type = OfferType::unknown;
    std::string dccWord;   ///< the first word as received ("\001DCC")
    std::string typeWord;  ///< the second word as received
    /// chat and echat: the third word; send: the file name (unquoted); accept and resume: the
    /// name the peer gave, which is not used; invite: the conference id.
    std::string argument;
    std::uint32_t address = 0;  ///< host order; the decimal number of the text
    std::uint16_t port = 0;
    std::uint64_t size = 0;      ///< send
    std::uint64_t position = 0;  ///< accept and resume
    bool encrypted = false;      ///< invite
    std::string hostNick;        ///< invite
    std::string rest;            ///< send: the text after the name, for the syntax message
};

enum class OfferError {
    missingWord,     ///< a word is missing: the offer is dropped silently
    improperSyntax,  ///< the numbers cannot be read
    malformedName,   ///< a double quote that never closes
};

struct OfferParse {
    std::optional<Offer> offer;
    OfferError error = OfferError::missingWord;
};

/// Reads a CTCP text that begins with "\001DCC". An unknown type is a valid offer of type unknown.
OfferParse parseOffer(std::string_view text);

/// The status line for an offer that could not be read, or empty when it is dropped silently.
std::string offerErrorLine(const OfferParse& parse, std::string_view text, std::string_view peerNick);

/// The line of an unknown type.
std::string unknownOfferLine(const Offer& offer, std::string_view senderAsReceived);

// What we send; every line ends in a line feed and goes on the server connection.

std::string chatOfferLine(std::string_view toNick, std::uint32_t ownAddress, std::uint16_t port);
std::string echatOfferLine(std::string_view toNick, std::uint32_t ownAddress, std::uint16_t port);
/// `name` as `offeredFileName` gives it: quoted when it holds a blank.
std::string fileOfferLine(std::string_view toNick, std::string_view name, std::uint32_t ownAddress,
                          std::uint16_t port, std::uint64_t size);
/// The name is quoted as the file offer quotes it.
std::string resumeRequestLine(std::string_view peerNick, std::string_view offeredName, std::uint16_t peerPort,
                              std::uint64_t localSize);
/// The name is always the literal "file.ext", which peers accept.
std::string acceptLine(std::string_view peerNick, std::uint16_t ownPort, std::uint64_t position);
std::string forwardingLine(std::string_view nick, std::string_view ctcpText);
std::string encryptionRefusalLine(std::string_view senderNick);

/// A name as it goes into an offer: in double quotes when it holds a blank.
std::string offerName(std::string_view name);

}  // namespace irc::dcc
