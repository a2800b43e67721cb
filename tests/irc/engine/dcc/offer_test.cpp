/*
 * Checks the text form of DCC offers in both directions: the functions that build lines to send,
 * and parseOffer, which turns the CTCP part of a received line into an offer or an error. The
 * first test joins the two by parsing what was built, and the next pins the exact bytes of the
 * built lines. The rest feed the parser handwritten requests, good and bad, and check the messages
 * made from its result.
 */
#include "irc/engine/dcc/offer.h"

#include <gtest/gtest.h>

namespace {

using irc::dcc::OfferError;
using irc::dcc::OfferType;
using irc::dcc::parseOffer;

/// The CTCP text of a line we send, as the peer's PRIVMSG handler sees it.
std::string ctcpText(const std::string& line) {
    // Expects a line with " :" in it and a newline at its end. For "PRIVMSG bob :x\n", 15
    // characters long, the blank is at 11, so the text starts at 13 and is 15 - 11 - 3 = 1
    // character long: "x".
    const std::size_t colon = line.find(" :");
    return line.substr(colon + 2, line.size() - colon - 3);
}

TEST(DccOffer, OwnOffersReadBackAsSent) {
    const auto chat = parseOffer(ctcpText(irc::dcc::chatOfferLine("bob", 0x01020304, 5000)));
    ASSERT_TRUE(chat.offer);
    EXPECT_EQ(chat.offer->type, OfferType::chat);
    EXPECT_EQ(chat.offer->argument, "chat");
    EXPECT_EQ(chat.offer->address, 0x01020304u);
    EXPECT_EQ(chat.offer->port, 5000);

    const auto big =
        parseOffer(ctcpText(irc::dcc::fileOfferLine("bob", "my file.bin", 1, 2, 6'000'000'000ull)));
    ASSERT_TRUE(big.offer);
    EXPECT_EQ(big.offer->type, OfferType::send);
    EXPECT_EQ(big.offer->argument, "my file.bin");
    // Six thousand million does not fit in 32 bits, so this fails if the size is narrowed anywhere
    // on the way out or back.
    EXPECT_EQ(big.offer->size, 6'000'000'000ull);

    // RESUME and ACCEPT carry no address: a port and a byte position follow the name.
    const auto resume = parseOffer(ctcpText(irc::dcc::resumeRequestLine("bob", "a b.bin", 5001, 1234)));
    ASSERT_TRUE(resume.offer);
    EXPECT_EQ(resume.offer->type, OfferType::resume);
    EXPECT_EQ(resume.offer->argument, "a b.bin");
    EXPECT_EQ(resume.offer->port, 5001);
    EXPECT_EQ(resume.offer->position, 1234u);

    const auto accept = parseOffer(ctcpText(irc::dcc::acceptLine("bob", 5001, 1234)));
    ASSERT_TRUE(accept.offer);
    EXPECT_EQ(accept.offer->type, OfferType::accept);
    EXPECT_EQ(accept.offer->position, 1234u);
}

TEST(DccOffer, LinesAreTheProtocolsOwn) {
    // The octal escape ends after three digits, so the D of DCC stays a letter; a hexadecimal
    // escape would take in the D and both Cs.
    EXPECT_EQ(irc::dcc::chatOfferLine("bob", 16909060, 5000),
              "PRIVMSG bob :\001DCC CHAT chat 16909060 5000\001\n");
    EXPECT_EQ(irc::dcc::echatOfferLine("bob", 1, 2), "PRIVMSG bob :\001DCC ECHAT echat 1 2\001\n");
    EXPECT_EQ(irc::dcc::fileOfferLine("bob", "a_b.bin", 1, 2, 3),
              "PRIVMSG bob :\001DCC SEND a_b.bin 1 2 3\001\n");
    // Quotes are added only when the name holds a blank, as the pair of SEND lines shows.
    EXPECT_EQ(irc::dcc::fileOfferLine("bob", "a b.bin", 1, 2, 3),
              "PRIVMSG bob :\001DCC SEND \"a b.bin\" 1 2 3\001\n");
    EXPECT_EQ(irc::dcc::resumeRequestLine("bob", "x.bin", 5000, 100),
              "PRIVMSG bob :\001DCC RESUME x.bin 5000 100\001\n");
    // acceptLine takes no file name and writes file.ext in its place, so the receiver has to find
    // the transfer by port and position.
    EXPECT_EQ(irc::dcc::acceptLine("bob", 5000, 100), "PRIVMSG bob :\001DCC ACCEPT file.ext 5000 100\001\n");
    EXPECT_EQ(irc::dcc::encryptionRefusalLine("bob"),
              "NOTICE bob :Sorry, but I'm not using the encryption-enabled version of Velloran!\n");
}

TEST(DccOffer, QuotedNamesAreReadWholeWithOrWithoutBlanks) {
    struct Case {
        const char* text;
        const char* name;
        std::uint64_t size;
    };
    // The parser returns names exactly as sent, path separators and dots included, so whoever uses
    // a name as a path must clean it first. The last entry also shows that the closing \001 may be
    // absent.
    const Case cases[] = {
        {"\001DCC SEND \"my file.txt\" 1 2 3\001", "my file.txt", 3},
        {"\001DCC SEND \"file.txt\" 1 2 3\001", "file.txt", 3},
        {"\001DCC SEND \"a \\ b / c\" 1 2 3\001", "a \\ b / c", 3},
        {"\001DCC SEND plain.txt 1 2 3\001", "plain.txt", 3},
        {"\001DCC SEND ../x/../y 1 2 3", "../x/../y", 3},
    };
    for (const Case& c : cases) {
        const auto parse = parseOffer(c.text);
        ASSERT_TRUE(parse.offer) << c.text;
        EXPECT_EQ(parse.offer->argument, c.name);
        EXPECT_EQ(parse.offer->size, c.size);
    }
    const auto resume = parseOffer("\001DCC RESUME \"a b\" 5000 7\001");
    ASSERT_TRUE(resume.offer);
    EXPECT_EQ(resume.offer->port, 5000);
    EXPECT_EQ(resume.offer->position, 7u);
}

TEST(DccOffer, HostileOffersAreRefused) {
    struct Case {
        const char* text;
        OfferError error;
    };
    // The large numbers are each one past their type: 18446744073709551616 is 2^64 for the size,
    // 4294967296 is 2^32 for the address and 65536 is 2^16 for the port. A SEND or CHAT with
    // nothing after its type is a missing word, while one whose numbers are absent or bad is
    // improper syntax.
    const Case cases[] = {
        {"\001DCC SEND \"never closed 1 2 3\001", OfferError::malformedName},
        {"\001DCC SEND name 1 2 18446744073709551616\001", OfferError::improperSyntax},
        {"\001DCC SEND name 4294967296 2 3\001", OfferError::improperSyntax},
        {"\001DCC SEND name 1 65536 3\001", OfferError::improperSyntax},
        {"\001DCC SEND name 1 2 -3\001", OfferError::improperSyntax},
        {"\001DCC SEND name 1 2\001", OfferError::improperSyntax},
        {"\001DCC SEND name 1 2 3x\001", OfferError::improperSyntax},
        // Port 0 names no listener (nothing could ever connect to it).
        {"\001DCC SEND name 16909060 0 3\001", OfferError::improperSyntax},
        {"\001DCC CHAT chat 16909060 0\001", OfferError::improperSyntax},
        {"\001DCC ECHAT echat 16909060 00\001", OfferError::improperSyntax},
        {"\001DCC SEND", OfferError::missingWord},
        {"\001DCC CHAT", OfferError::missingWord},
        {"\001DCC CHAT chat 1\001", OfferError::improperSyntax},
        {"\001DCC CHAT chat 1 99999\001", OfferError::improperSyntax},
        {"\001DCC ACCEPT file.ext\001", OfferError::improperSyntax},
        {"\001DCC RESUME file.ext 5000\001", OfferError::improperSyntax},
        {"\001DCC INVITE 0 host\001", OfferError::missingWord},
    };
    for (const Case& c : cases) {
        const auto parse = parseOffer(c.text);
        EXPECT_FALSE(parse.offer) << c.text;
        EXPECT_EQ(parse.error, c.error) << c.text;
    }
}

TEST(DccOffer, ErrorLinesNameThePeer) {
    // The x stands where the port belongs. The message quotes the request from just after SEND, so
    // the leading blank and the closing \001 show up in it.
    const std::string send = "\001DCC SEND name 1 x 3\001";
    EXPECT_EQ(irc::dcc::offerErrorLine(parseOffer(send), send, "bob"),
              "*** Ignoring DCC SEND request from bob (improper syntax):\n\t name 1 x 3\001\n");
    // Without a closing quote the end of the name is unknown, so the message leaves the request's
    // text out.
    const std::string quote = "\001DCC SEND \"name 1 2 3";
    EXPECT_EQ(irc::dcc::offerErrorLine(parseOffer(quote), quote, "bob"),
              "*** Malformed DCC SEND request from bob, ignoring.\n");
    const std::string chat = "\001DCC CHAT chat 1\001";
    EXPECT_EQ(irc::dcc::offerErrorLine(parseOffer(chat), chat, "bob"),
              "*** Ignoring DCC CHAT request from bob (improper syntax).");
    // A missing word gives an empty line, which means there is nothing to show.
    EXPECT_EQ(irc::dcc::offerErrorLine(parseOffer("\001DCC CHAT"), "\001DCC CHAT", "bob"), "");
}

TEST(DccOffer, InvitationsAndUnknownTypes) {
    // The 1 after INVITE marks the chat as encrypted. The host's nick, the argument, the address
    // and the port follow in that order.
    const auto invite = parseOffer("\001DCC INVITE 1 carol 42 16909060 6000\001");
    ASSERT_TRUE(invite.offer);
    EXPECT_TRUE(invite.offer->encrypted);
    EXPECT_EQ(invite.offer->hostNick, "carol");
    EXPECT_EQ(invite.offer->argument, "42");
    EXPECT_EQ(invite.offer->port, 6000);

    // An unknown type is returned as an offer and not as an error, so that the caller can name the
    // type in its message.
    const auto unknown = parseOffer("\001DCC XMIT a b\001");
    ASSERT_TRUE(unknown.offer);
    EXPECT_EQ(unknown.offer->type, OfferType::unknown);
    EXPECT_EQ(irc::dcc::unknownOfferLine(*unknown.offer, "Bob"),
              "*** Unknown \001DCC XMIT received from Bob\n");
}

}  // namespace
