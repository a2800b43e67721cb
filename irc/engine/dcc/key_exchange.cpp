#include "irc/engine/dcc/key_exchange.h"

#include <openssl/bn.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace irc::dcc {
namespace {

/// With generator 5 the prime is chosen as the library's own parameter generator chose it:
/// p = 59 (mod 60).
constexpr unsigned kPrimeModulus = 60;
constexpr unsigned kPrimeResidue = 59;
constexpr std::chrono::milliseconds kTurnRetry{1000};

struct BnFree {
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
struct BnCtxFree {
    void operator()(BN_CTX* context) const { BN_CTX_free(context); }
};
struct OpensslFree {
    void operator()(char* text) const { OPENSSL_free(text); }
};
using Number = std::unique_ptr<BIGNUM, BnFree>;
using Context = std::unique_ptr<BN_CTX, BnCtxFree>;

Number newNumber() {
    return Number(BN_new());
}

bool isHex(std::string_view text) {
    return !text.empty() && text.size() <= kExchangeReceiveSize &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
           });
}

Number fromHex(std::string_view text) {
    if (!isHex(text)) {
        return nullptr;
    }
    const std::string copy(text);
    BIGNUM* number = nullptr;
    if (BN_hex2bn(&number, copy.c_str()) != static_cast<int>(copy.size())) {
        BN_free(number);
        return nullptr;
    }
    return Number(number);
}

std::string toHex(const BIGNUM* number, std::size_t digits) {
    const std::unique_ptr<char, OpensslFree> text(BN_bn2hex(number));
    if (!text) {
        return {};
    }
    std::string hex(text.get());
    if (hex.size() < digits) {
        hex.insert(0, digits - hex.size(), '0');
    }
    return hex;
}

/// Waits for the turn while the session is not asked to close.
std::unique_lock<std::timed_mutex> takeTurn(ExchangeTurn& exchangeTurn, const ByteStream& stream) {
    std::unique_lock turn(exchangeTurn.lock(), std::defer_lock);
    while (!stream.stopRequested()) {
        if (turn.try_lock_for(kTurnRetry)) {
            break;
        }
    }
    return turn;
}

using Deadline = std::chrono::steady_clock::time_point;

std::chrono::milliseconds left(Deadline deadline) {
    return std::max(std::chrono::milliseconds{0}, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      deadline - std::chrono::steady_clock::now()));
}

/// One receive of the exchange, appended to `text`.
bool receiveSome(ByteStream& stream, std::string& text, Deadline deadline) {
    char buffer[kExchangeReceiveSize];
    const ReadResult got = stream.read(std::span(buffer, sizeof buffer), left(deadline));
    if (got.status != ReadStatus::data || got.count == 0) {
        return false;
    }
    text.append(buffer, got.count);
    return true;
}

/// Reads until `text` holds `digits` characters; a receive that brings more fails.
bool receiveDigits(ByteStream& stream, std::string& text, std::size_t digits, Deadline deadline) {
    while (text.size() < digits) {
        if (!receiveSome(stream, text, deadline)) {
            return false;
        }
    }
    return text.size() == digits;
}

std::optional<SessionKey> agree(std::string_view primeHex, std::string_view peerHex, const KeyPair& own) {
    if (!isAcceptablePublicKey(peerHex, primeHex)) {
        return std::nullopt;
    }
    return deriveSessionKey(primeHex, own.privateHex, peerHex);
}

bool receiveIv(ByteStream& stream, WireIv& iv, Deadline deadline) {
    return readExactly(stream, std::span(reinterpret_cast<char*>(iv.data()), iv.size()), left(deadline))
               .status == ReadStatus::data;
}

bool sendIv(ByteStream& stream, const WireIv& iv) {
    return stream.write(std::string_view(reinterpret_cast<const char*>(iv.data()), iv.size()));
}

}  // namespace

std::optional<std::string> generatePrimeHex() {
    const Number prime = newNumber();
    const Number modulus = newNumber();
    const Number residue = newNumber();
    if (!prime || !modulus || !residue || !BN_set_word(modulus.get(), kPrimeModulus) ||
        !BN_set_word(residue.get(), kPrimeResidue) ||
        !BN_generate_prime_ex(prime.get(), kPrimeBits, 1, modulus.get(), residue.get(), nullptr)) {
        return std::nullopt;
    }
    return toHex(prime.get(), kPrimeDigits);
}

std::optional<KeyPair> generateKeyPair(std::string_view primeHex) {
    const Number prime = fromHex(primeHex);
    const Context context(BN_CTX_new());
    const Number range = newNumber();
    const Number secret = newNumber();
    if (!prime || !context || !range || !secret || !isAcceptablePrime(primeHex)) {
        return std::nullopt;
    }
    // The private key lies in [1, p - 2].
    if (!BN_sub(range.get(), prime.get(), BN_value_one()) || !BN_sub_word(range.get(), 1) ||
        BN_is_zero(range.get()) || BN_is_negative(range.get()) ||
        !BN_priv_rand_range(secret.get(), range.get()) || !BN_add_word(secret.get(), 1)) {
        return std::nullopt;
    }
    KeyPair pair{toHex(secret.get(), 0), {}};
    auto publicHex = publicKeyFor(primeHex, pair.privateHex);
    if (!publicHex) {
        return std::nullopt;
    }
    pair.publicHex = std::move(*publicHex);
    return pair;
}

std::optional<std::string> publicKeyFor(std::string_view primeHex, std::string_view privateHex) {
    const Number prime = fromHex(primeHex);
    const Number secret = fromHex(privateHex);
    const Number generator = newNumber();
    const Number key = newNumber();
    const Context context(BN_CTX_new());
    if (!prime || !secret || !generator || !key || !context || !BN_set_word(generator.get(), kGenerator) ||
        !BN_mod_exp(key.get(), generator.get(), secret.get(), prime.get(), context.get())) {
        return std::nullopt;
    }
    return toHex(key.get(), kPublicKeyDigits);
}

bool isAcceptablePrime(std::string_view hex) {
    const Number prime = fromHex(hex);
    return prime && !BN_is_zero(prime.get()) && !BN_is_one(prime.get());
}

bool isAcceptablePublicKey(std::string_view hex, std::string_view primeHex) {
    const Number key = hex.size() == kPublicKeyDigits ? fromHex(hex) : nullptr;
    const Number prime = fromHex(primeHex);
    const Number top = newNumber();
    if (!key || !prime || !top || !BN_sub(top.get(), prime.get(), BN_value_one())) {
        return false;
    }
    return !BN_is_zero(key.get()) && !BN_is_one(key.get()) && BN_cmp(key.get(), top.get()) < 0;
}

std::optional<SessionKey> deriveSessionKey(std::string_view primeHex, std::string_view privateHex,
                                           std::string_view peerPublicHex) {
    const Number prime = fromHex(primeHex);
    const Number secret = fromHex(privateHex);
    const Number peer = fromHex(peerPublicHex);
    const Number shared = newNumber();
    const Context context(BN_CTX_new());
    if (!prime || !secret || !peer || !shared || !context ||
        !BN_mod_exp(shared.get(), peer.get(), secret.get(), prime.get(), context.get())) {
        return std::nullopt;
    }
    std::string buffer(
        std::max<std::size_t>(static_cast<std::size_t>(BN_num_bytes(prime.get())), kSessionKeySize), '\0');
    BN_bn2bin(shared.get(), reinterpret_cast<unsigned char*>(buffer.data()));
    SessionKey key{};
    std::transform(buffer.begin(), buffer.begin() + kSessionKeySize, key.begin(), [](char byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        return value == 0 ? kKeyZeroReplacement : value;
    });
    return key;
}

std::optional<WireIv> makeOwnIv() {
    WireIv iv{};
    if (RAND_bytes(iv.data(), static_cast<int>(kIvSize)) != 1) {
        return std::nullopt;
    }
    iv[kIvSize] = 0;
    return iv;
}

ExchangeTurn& processExchangeTurn() {
    static ExchangeTurn turn;
    return turn;
}

std::optional<SessionKey> offerKeyExchange(ByteStream& stream, std::chrono::milliseconds limit,
                                           ExchangeTurn& turnOf) {
    const auto turn = takeTurn(turnOf, stream);
    if (!turn.owns_lock()) {
        return std::nullopt;
    }
    const Deadline deadline = std::chrono::steady_clock::now() + limit;
    const auto prime = generatePrimeHex();
    const auto own = prime ? generateKeyPair(*prime) : std::nullopt;
    if (!own || !stream.write(*prime) || !stream.write(own->publicHex)) {
        return std::nullopt;
    }
    std::string peer;
    if (!receiveDigits(stream, peer, kPublicKeyDigits, deadline)) {
        return std::nullopt;
    }
    return agree(*prime, peer, *own);
}

std::optional<SessionKey> acceptKeyExchange(ByteStream& stream, std::chrono::milliseconds limit,
                                            ExchangeTurn& turnOf) {
    const auto turn = takeTurn(turnOf, stream);
    if (!turn.owns_lock()) {
        return std::nullopt;
    }
    const Deadline deadline = std::chrono::steady_clock::now() + limit;
    std::string received;
    if (!receiveSome(stream, received, deadline)) {
        return std::nullopt;
    }
    // Prime and key in one receive: a 128-bit prime is 32 digits, and the key follows it.
    const std::size_t primeEnd = received.size() > kPrimeDigits ? kPrimeDigits : received.size();
    const std::string prime = received.substr(0, primeEnd);
    std::string peer = received.substr(primeEnd);
    if (!isAcceptablePrime(prime) || !receiveDigits(stream, peer, kPublicKeyDigits, deadline)) {
        return std::nullopt;
    }
    const auto own = generateKeyPair(prime);
    if (!own || !isAcceptablePublicKey(peer, prime) || !stream.write(own->publicHex)) {
        return std::nullopt;
    }
    return agree(prime, peer, *own);
}

EchatSetup setUpEchat(ByteStream& stream, EchatRole role, const WireIv& ownIv,
                      std::chrono::milliseconds limit, ExchangeTurn& turn) {
    EchatSetup setup;
    const auto key = role == EchatRole::offering ? offerKeyExchange(stream, limit, turn)
                                                 : acceptKeyExchange(stream, limit, turn);
    if (!key) {
        setup.failureLine = "*** Error in Diffie-Hellman exchange.\n";
        return setup;
    }
    const Deadline deadline = std::chrono::steady_clock::now() + limit;
    if (role == EchatRole::offering) {
        if (!sendIv(stream, ownIv)) {
            setup.failureLine = "*** DCC ECHAT (echat): Couldn't send myvec!\n";
            return setup;
        }
        if (!receiveIv(stream, setup.peerIv, deadline)) {
            setup.failureLine = "*** DCC ECHAT (echat): Couldn't receive ivec!\n";
            return setup;
        }
    } else if (!receiveIv(stream, setup.peerIv, deadline) || !sendIv(stream, ownIv)) {
        return setup;
    }
    setup.key = key;
    return setup;
}

}  // namespace irc::dcc
