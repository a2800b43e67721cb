#pragma once
/// The key agreement of an encrypted DCC chat: Diffie-Hellman over a fresh 128-bit safe prime with
/// generator 5, both numbers sent as upper-case hex text, then the two 9-byte IVs. The offering side
/// speaks first. One exchange runs at a time in the process; every read honours the session's close
/// request and a time limit, and the turn is given back on every exit.
///
/// Like the cipher, this exchange is weak (a 128-bit group falls to a modest computation) and
/// unauthenticated; it exists so that we can talk to the peers that use it.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "irc/engine/dcc/byte_stream.h"
#include "irc/engine/dcc/echat_cipher.h"

namespace irc::dcc {

inline constexpr int kPrimeBits = 128;
inline constexpr unsigned kGenerator = 5;
/// A public key on the wire: 32 hex digits, our own left-padded with zeros.
inline constexpr std::size_t kPublicKeyDigits = 32;
inline constexpr std::size_t kPrimeDigits = 32;
/// The most one receive of the exchange takes.
inline constexpr std::size_t kExchangeReceiveSize = 99;
/// Both sides put this byte where the shared secret has a 0, so the key has no 0 byte.
inline constexpr std::uint8_t kKeyZeroReplacement = 0x01;
inline constexpr std::chrono::milliseconds kExchangeTimeLimit{30'000};

struct KeyPair {
    std::string privateHex;
    std::string publicHex;  ///< padded to `kPublicKeyDigits`
};

/// A fresh 128-bit safe prime for generator 5, as upper-case hex.
std::optional<std::string> generatePrimeHex();
/// A private key from the library's random generator and its public key 5^x mod p.
std::optional<KeyPair> generateKeyPair(std::string_view primeHex);

/// The public key 5^x mod p of a private key, padded to `kPublicKeyDigits`.
std::optional<std::string> publicKeyFor(std::string_view primeHex, std::string_view privateHex);

/// Hex digits only, and neither 0 nor 1.
bool isAcceptablePrime(std::string_view hex);
/// `kPublicKeyDigits` hex digits whose value lies strictly between 1 and p - 1.
bool isAcceptablePublicKey(std::string_view hex, std::string_view primeHex);

/// The session key from the shared secret (peer^private mod p): its first 16 big-endian bytes,
/// zeros after a shorter secret, each 0 replaced by `kKeyZeroReplacement`.
std::optional<SessionKey> deriveSessionKey(std::string_view primeHex, std::string_view privateHex,
                                           std::string_view peerPublicHex);

/// Our IV for a session: 8 bytes from the system's random source and a 0 byte; nothing when the
/// random source fails, since a guessable IV would weaken the cipher further.
std::optional<WireIv> makeOwnIv();

/// The turn that lets one exchange run at a time. The process has one; two ends that stand for two
/// processes (in tests) use one each.
class ExchangeTurn {
public:
    std::timed_mutex& lock() { return lock_; }

private:
    std::timed_mutex lock_;
};
ExchangeTurn& processExchangeTurn();

std::optional<SessionKey> offerKeyExchange(ByteStream& stream,
                                           std::chrono::milliseconds limit = kExchangeTimeLimit,
                                           ExchangeTurn& turn = processExchangeTurn());
std::optional<SessionKey> acceptKeyExchange(ByteStream& stream,
                                            std::chrono::milliseconds limit = kExchangeTimeLimit,
                                            ExchangeTurn& turn = processExchangeTurn());

enum class EchatRole { offering, accepting };

/// The key and IV exchanges of one side; on failure the line to print (may be empty).
struct EchatSetup {
    std::optional<SessionKey> key;
    WireIv peerIv{};
    std::string failureLine;
};
EchatSetup setUpEchat(ByteStream& stream, EchatRole role, const WireIv& ownIv,
                      std::chrono::milliseconds limit = kExchangeTimeLimit,
                      ExchangeTurn& turn = processExchangeTurn());

}  // namespace irc::dcc
