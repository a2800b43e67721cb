// A DCC peer's bytes: the offers and replies of its CTCP requests, the lines of a plain chat, the
// frames of an encrypted chat and the numbers of its key exchange. The first byte picks which.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "irc/engine/dcc/chat_session.h"
#include "irc/engine/dcc/key_exchange.h"
#include "irc/engine/dcc/offer.h"
#include "irc/engine/dcc/request_handler.h"
#include "tests/irc/engine/dcc/memory_stream.h"
#include "tests/irc/engine/dcc/recording_side.h"

namespace {

using namespace irc::dcc;

// Feeds one input to one of four roads: the first byte modulo Count picks the road, and the rest
// stands for what a peer sent. The request road works line by line on a session table and a
// recording side, while the others queue the bytes in a scripted stream before their reader or
// exchange starts. Nothing compares results, so a run can only show a crash, a hang or a sanitizer
// report.
enum class Road : std::uint8_t { Requests, Chat, EncryptedChat, KeyExchange, Count };

constexpr SessionKey kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr WireIv kIv = {9, 8, 7, 6, 5, 4, 3, 2, 0};
// Small enough to split lines and frames across reads: 20 bytes arrive as 7, 7 and 6.
constexpr std::size_t kPieceSize = 7;
constexpr std::string_view kPrimeHex = "D494F8929282C62D2A100BBD0098E5BB";

class Report : public ChatReport {
public:
    void line(const std::string&) override {}
    void statusLine(const std::string&) override {}
};

/// Every line (cut at line feeds) as a peer's request, once asking and once accepting.
void replayRequests(std::string_view text) {
    // Table and side outlive the loop, so a later line is handled against whatever earlier ones
    // left there.
    SessionTable table;
    testing::RecordingSide side;
    side.files["c:\\in\\a.txt"] = 10;
    DccSettings settings;
    settings.encryption = true;
    // The test is <= so that an empty text, or the empty rest after a final line feed, still
    // counts as a line. The last line puts start at size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const OfferParse parse = parseOffer(line);
        offerErrorLine(parse, line, "bob");
        if (parse.offer) {
            unknownOfferLine(*parse.offer, "Bob");
        }
        handleDccRequest(table, side, settings, 1, "Bob", line);
        // Flipped after the line is handled, so neighbouring lines run under different answers.
        settings.chatRequests =
            settings.chatRequests == DccSettings::ask ? DccSettings::accept : DccSettings::ask;
        settings.echatRequests = settings.chatRequests;
        start = end + 1;
    }
    for (const SessionPtr& session : table.all()) {
        closeSession(table, side, session);
    }
}

/// The bytes as they arrive in small pieces.
void feed(dcc_test::ScriptedStream& stream, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kPieceSize) {
        stream.receive(std::string(bytes.substr(at, kPieceSize)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no road to pick, and size - 1 below would wrap around.
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Report report;
    dcc_test::ScriptedStream stream;
    switch (static_cast<Road>(data[0] % static_cast<std::uint8_t>(Road::Count))) {
        case Road::Requests:
            replayRequests(bytes);
            break;
        case Road::Chat:
            feed(stream, bytes);
            runChatReader(stream, report, "bob");
            break;
        case Road::EncryptedChat: {
            feed(stream, bytes);
            runEchatReader(stream, report, "bob", kKey, kIv);
            // The same bytes go to a frame reader directly and in one piece, so that each body it
            // yields reaches decryption. Any status other than body ends the loop.
            EchatFrameReader frames;
            frames.feed(bytes);
            for (auto next = frames.next(); next.status == EchatFrameReader::Status::body;
                 next = frames.next()) {
                decryptEchatBody(next.body, kKey, kIv);
            }
            break;
        }
        case Road::KeyExchange: {
            feed(stream, bytes);
            ExchangeTurn turn;
            acceptKeyExchange(stream, std::chrono::milliseconds(1000), turn);
            // substr clamps, so a short input gives a short key for the check to judge.
            const std::string_view peerKey = bytes.substr(0, kPublicKeyDigits);
            // A key is derived only from a number that passed the check, as the derivation's
            // precondition.
            if (isAcceptablePublicKey(peerKey, kPrimeHex)) {
                deriveSessionKey(kPrimeHex, "1234567890ABCDEF1234567890ABCDEF", peerKey);
            }
            isAcceptablePrime(bytes);
            break;
        }
        case Road::Count:
            break;
    }
    return 0;
}
