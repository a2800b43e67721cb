/*
 * Tests a Diffie-Hellman key agreement from its arithmetic up to two ends talking to each other.
 * Fixed values check the number functions first, then the offering and accepting halves run
 * against scripted streams, and setUpEchat runs over a pipe with the offering end on a second
 * thread. Exchanges in one process share a turn unless the caller passes its own, so a test that
 * runs both ends gives one of them a separate ExchangeTurn. The last tests cover the wait for that
 * turn and an IV that does not arrive.
 */
#include "irc/engine/dcc/key_exchange.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "memory_stream.h"

namespace {

using namespace irc::dcc;
using namespace std::chrono_literals;

// A 128-bit safe prime (59 mod 60) and two private keys; the public keys and the secret were
// computed independently.
constexpr std::string_view kPrime = "D494F8929282C62D2A100BBD0098E5BB";
constexpr std::string_view kPrivateA = "1234567890ABCDEF1234567890ABCDEF";
constexpr std::string_view kPrivateB = "0FEDCBA987654321FEDCBA9876543210";
constexpr std::string_view kPublicA = "93817DC3EB80F9A3A98D6CE91F91EF54";
constexpr std::string_view kPublicB = "4945D6ADEF006F27F7C2CCF87B075993";
constexpr std::string_view kSecretKey = "5138ED115F26B0503154D6E585B4FB9E";

// Writes the high half of a byte first, so 0x51 becomes "51", in upper case because the expected
// constants are compared as text.
std::string hex(const SessionKey& key) {
    std::string text;
    for (const std::uint8_t byte : key) {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

TEST(DccKeyExchange, FixedVectors) {
    EXPECT_EQ(publicKeyFor(kPrime, kPrivateA), kPublicA);
    EXPECT_EQ(publicKeyFor(kPrime, kPrivateB), kPublicB);
    EXPECT_EQ(hex(*deriveSessionKey(kPrime, kPrivateA, kPublicB)), kSecretKey);
    EXPECT_EQ(hex(*deriveSessionKey(kPrime, kPrivateB, kPublicA)), kSecretKey);
    // A secret whose last byte is 0 gets the replacement byte there.
    EXPECT_EQ(hex(*deriveSessionKey(kPrime, "10", kPublicB)), "CE09BF97863E76C4730CE32BD795EB01");
    // A key with leading zero bytes is padded to 32 digits, and the peer takes it.
    EXPECT_EQ(publicKeyFor(kPrime, "2"), "00000000000000000000000000000019");
    // Hex 19 is 25, the square of 5: with private key 2 the result is too small for the modulus to
    // change it, which leaves 30 leading zeros.
    EXPECT_TRUE(isAcceptablePublicKey("00000000000000000000000000000019", kPrime));
}

TEST(DccKeyExchange, RefusesNumbersThatAreNotKeys) {
    for (const std::string_view prime :
         {"", "0", "1", "00", "-D494F8929282C62D2A100BBD0098E5BB", "XYZ", "12 4"}) {
        EXPECT_FALSE(isAcceptablePrime(prime)) << prime;
    }
    EXPECT_TRUE(isAcceptablePrime(kPrime));
    // 0, 1 and p - 1 are refused because their powers are predictable whatever the private key is:
    // 0, 1, and either 1 or p - 1. Values from p upwards are out of range, and the last two
    // entries fail on their form.
    const std::string_view keys[] = {
        "00000000000000000000000000000000", "00000000000000000000000000000001",
        "D494F8929282C62D2A100BBD0098E5BA",  // p - 1
        "D494F8929282C62D2A100BBD0098E5BB",  // p
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "4945D6ADEF006F27F7C2CCF87B0759",    // 30 digits
        "4945D6ADEF006F27F7C2CCF87B07599G",  // not hex
    };
    for (const std::string_view key : keys) {
        EXPECT_FALSE(isAcceptablePublicKey(key, kPrime)) << key;
    }
}

TEST(DccKeyExchange, GeneratedPrimesAreSafeAnd128Bits) {
    const auto prime = generatePrimeHex();
    ASSERT_TRUE(prime);
    EXPECT_EQ(prime->size(), kPrimeDigits);
    // A first digit of 8 or more means the top bit is set, so 32 digits make a full 128 bits.
    // Comparing characters works because 'A' to 'F' sort after '9'.
    EXPECT_GE(prime->front(), '8');
    const auto pair = generateKeyPair(*prime);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->publicHex.size(), kPublicKeyDigits);
    EXPECT_TRUE(isAcceptablePublicKey(pair->publicHex, *prime));
}

TEST(DccKeyExchange, OurTwoEndsAgreeOnKeyAndIvs) {
    dcc_test::MemoryPipe pipe;
    const WireIv offerIv = makeOwnIv().value();
    const WireIv acceptIv = makeOwnIv().value();
    EXPECT_EQ(offerIv[8], 0);
    // With one common turn, one end would hold it while waiting for a peer that is itself waiting
    // for the turn. It is declared before the future, whose destructor joins the thread, so the
    // turn and the pipe outlive the task even when an assertion returns early.
    ExchangeTurn otherProcess;
    auto offering = std::async(std::launch::async, [&] {
        return setUpEchat(pipe.first(), EchatRole::offering, offerIv, kExchangeTimeLimit, otherProcess);
    });
    const EchatSetup accepted = setUpEchat(pipe.second(), EchatRole::accepting, acceptIv);
    const EchatSetup offered = offering.get();
    ASSERT_TRUE(offered.key);
    ASSERT_TRUE(accepted.key);
    EXPECT_EQ(*offered.key, *accepted.key);
    // Zero bytes are replaced during derivation, so none may be left in the finished key.
    EXPECT_EQ(std::count(offered.key->begin(), offered.key->end(), 0), 0);
    EXPECT_EQ(offered.peerIv, acceptIv);
    EXPECT_EQ(accepted.peerIv, offerIv);
}

TEST(DccKeyExchange, TheAcceptingSideTakesPrimeAndKeyFromOneReceive) {
    dcc_test::ScriptedStream offerer;
    // Both values come as one piece of 64 digits. The stream hands over no more than the reader
    // asks for and keeps the rest, so the key must still be there after the prime is read.
    offerer.receive(std::string(kPrime) + std::string(kPublicA));
    const auto key = acceptKeyExchange(offerer);
    ASSERT_TRUE(key);
    ASSERT_EQ(offerer.written.size(), kPublicKeyDigits);
    // Our private key is made inside the exchange, so the test plays the peer: private key A
    // combined with the public key we wrote must give the same secret.
    EXPECT_EQ(*key, *deriveSessionKey(kPrime, kPrivateA, offerer.written));
}

TEST(DccKeyExchange, TheOfferingSideWritesPrimeThenKeyAndRefusesABadAnswer) {
    dcc_test::ScriptedStream acceptor;
    acceptor.receive("4945D6ADEF006F27F7C2CCF87B0759");  // 30 digits, then the peer closes
    EXPECT_FALSE(offerKeyExchange(acceptor));
    // Prime and key are both written before the answer is read, so they are recorded even though
    // the exchange fails.
    ASSERT_EQ(acceptor.written.size(), kPrimeDigits + kPublicKeyDigits);
    EXPECT_TRUE(isAcceptablePrime(acceptor.written.substr(0, kPrimeDigits)));

    dcc_test::ScriptedStream zero;
    // This answer has the full 32 digits, so it is the value 1 that gets it refused, not its
    // length.
    zero.receive("00000000000000000000000000000001");
    EXPECT_FALSE(offerKeyExchange(zero));

    dcc_test::ScriptedStream badPrime;
    badPrime.receive("1");
    badPrime.receive(std::string(kPublicA));
    EXPECT_FALSE(acceptKeyExchange(badPrime));
    // The prime is judged before our public key goes out, so a refused one gets no answer at all.
    EXPECT_TRUE(badPrime.written.empty());
}

TEST(DccKeyExchange, ASilentPeerDoesNotBlockTheNextExchange) {
    dcc_test::MemoryPipe silent;
    // Nobody uses the other end of this pipe, so the read runs into the 50 ms limit.
    const EchatSetup failed = setUpEchat(silent.first(), EchatRole::accepting, makeOwnIv().value(), 50ms);
    EXPECT_FALSE(failed.key);
    EXPECT_EQ(failed.failureLine, "*** Error in Diffie-Hellman exchange.\n");

    dcc_test::MemoryPipe pipe;
    ExchangeTurn otherProcess;
    auto offering = std::async(std::launch::async, [&] {
        return setUpEchat(pipe.first(), EchatRole::offering, makeOwnIv().value(), kExchangeTimeLimit,
                          otherProcess);
    });
    // This end uses the same default turn as the failed exchange above, so it succeeds only if
    // that one gave the turn back.
    EXPECT_TRUE(setUpEchat(pipe.second(), EchatRole::accepting, makeOwnIv().value()).key);
    EXPECT_TRUE(offering.get().key);
}

/// A flag one thread raises and another waits for. (The standard semaphores can miss a wake-up
/// with this compiler's Windows runtime, so tests use a condition variable.)
class Signal {
public:
    // The flag changes under the lock so that a waiter between its check and its sleep cannot miss
    // it. It is not lowered again, so a raise that comes before the wait still counts.
    void raise() {
        {
            const std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    // Returns true as soon as the flag is up, at once if it already was, and false when the limit
    // passes first.
    bool waitFor(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return raised_; });
    }
    void wait() { waitFor(std::chrono::hours(1)); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

/// A peer that says nothing: its first read tells the test that the exchange holds the turn.
class SilentPeer : public ByteStream {
public:
    // Blocks until the test raises finish, then reports a closed peer; if the limit passes first
    // it reports a timeout. A read without a limit waits 60 seconds.
    ReadResult read(std::span<char>, std::optional<std::chrono::milliseconds> limit) override {
        reading.raise();
        return finish.waitFor(limit.value_or(60s)) ? ReadResult{ReadStatus::closed, 0, 0}
                                                   : ReadResult{ReadStatus::timedOut, 0, 0};
    }
    bool write(std::string_view) override { return true; }
    bool stopRequested() const override { return false; }
    Signal reading;
    Signal finish;
};

/// A session whose close request comes while it waits for the turn.
class ClosingSession : public dcc_test::ScriptedStream {
public:
    // The first question is answered with false and later ones with true, so the request appears
    // only once the exchange is under way. The counter is mutable because this method is const.
    bool stopRequested() const override { return asked_++ > 0; }

private:
    mutable int asked_ = 0;
};

TEST(DccKeyExchange, ASessionAskedToCloseGivesUpItsWaitForTheTurn) {
    SilentPeer silent;
    auto holding = std::async(std::launch::async, [&] { return acceptKeyExchange(silent); });
    // The offer below must not start before the other thread has the turn, and its first read
    // proves that it has.
    silent.reading.wait();
    ClosingSession closing;
    EXPECT_FALSE(offerKeyExchange(closing));
    EXPECT_TRUE(closing.written.empty()) << "it never had the turn";
    // Ends the blocked read as a closed peer; otherwise holding.get() would wait for the
    // exchange's time limit.
    silent.finish.raise();
    EXPECT_FALSE(holding.get());
}

TEST(DccKeyExchange, TheOfferingSideReportsIvFailures) {
    dcc_test::ScriptedStream acceptor;
    // The peer's key arrives only after ours was written; a scripted peer answers with a fixed key
    // regardless, so the exchange succeeds and the peer then closes before sending its IV.
    acceptor.receive(std::string(kPublicB));
    // The prime is generated here, yet the scripted key fits any such prime: it begins with 4,
    // while a generated prime begins with 8 or higher.
    const EchatSetup setup = setUpEchat(acceptor, EchatRole::offering, makeOwnIv().value());
    // The agreed key is withheld as well, so a caller that checks only the key cannot go on
    // without the peer's IV.
    EXPECT_FALSE(setup.key);
    EXPECT_EQ(setup.failureLine, "*** DCC ECHAT (echat): Couldn't receive ivec!\n");
}

}  // namespace
