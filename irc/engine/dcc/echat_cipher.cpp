// Blowfish is only reachable through the deprecated low-level calls in OpenSSL 3.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "irc/engine/dcc/echat_cipher.h"

#include <openssl/blowfish.h>

#include <algorithm>

namespace irc::dcc {
namespace {

std::string cfb64(std::string_view input, const SessionKey& key, const WireIv& iv, int direction) {
    BF_KEY schedule;
    BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
    std::array<unsigned char, kIvSize> feedback{};
    std::copy_n(iv.begin(), kIvSize, feedback.begin());
    int position = 0;
    std::string output(input.size(), '\0');
    BF_cfb64_encrypt(reinterpret_cast<const unsigned char*>(input.data()),
                     reinterpret_cast<unsigned char*>(output.data()), static_cast<long>(input.size()),
                     &schedule, feedback.data(), &position, direction);
    return output;
}

}  // namespace

std::optional<std::string> encryptEchatLine(std::string_view text, const SessionKey& key,
                                            const WireIv& ownIv) {
    if (text.size() > kLongestEchatLine) {
        return std::nullopt;
    }
    std::string plain(text);
    plain += '\0';
    const std::string cipher = cfb64(plain, key, ownIv, BF_ENCRYPT);
    const std::size_t length = plain.size();
    std::string frame;
    frame.reserve(kFrameHeaderSize + length);
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(length >> 8);
    frame.append(cipher, 0, length - 1);
    frame += '\0';
    return frame;
}

std::string decryptEchatBody(std::string_view body, const SessionKey& key, const WireIv& peerIv) {
    std::string plain = cfb64(body, key, peerIv, BF_DECRYPT);
    if (!plain.empty()) {
        plain.back() = '\0';
    }
    plain.resize(plain.find('\0'));
    return plain;
}

EchatFrameReader::Next EchatFrameReader::next() {
    if (pending_.size() < kFrameHeaderSize) {
        return {};
    }
    const std::size_t length = static_cast<unsigned char>(pending_[0]) |
                               (static_cast<std::size_t>(static_cast<unsigned char>(pending_[1])) << 8);
    if (length == 0) {
        return Next{Status::ended, {}};
    }
    if (pending_.size() < kFrameHeaderSize + length) {
        return {};
    }
    Next frame{Status::body, pending_.substr(kFrameHeaderSize, length)};
    pending_.erase(0, kFrameHeaderSize + length);
    return frame;
}

}  // namespace irc::dcc
