#pragma once
/// A scripted proxy for the handshake tests.

#include "host/proxy/proxy_handshake.h"

#include <algorithm>
#include <vector>

namespace host::proxy {

/// A scripted proxy: it hands out its reply bytes in the chunks given, a chunk boundary standing
/// for "nothing more yet", and records what the client sent.
class ScriptedPeer : public ByteStream {
public:
    explicit ScriptedPeer(std::vector<Bytes> chunks) : chunks_(std::move(chunks)) {}
    bool sendAll(std::span<const std::uint8_t> bytes) override {
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        return true;
    }
    Read receive(std::span<std::uint8_t> buffer) override {
        while (chunk_ < chunks_.size() && offset_ == chunks_[chunk_].size()) {
            ++chunk_;
            offset_ = 0;
            if (pauseBetweenChunks) {
                return {Status::wouldBlock};
            }
        }
        if (chunk_ == chunks_.size()) {
            return {Status::closed};
        }
        const Bytes& chunk = chunks_[chunk_];
        const std::size_t size = std::min(buffer.size(), chunk.size() - offset_);
        std::copy_n(chunk.begin() + static_cast<std::ptrdiff_t>(offset_), size, buffer.begin());
        offset_ += size;
        return {Status::data, size};
    }
    /// What the client left unread.
    Bytes unread() const {
        Bytes rest;
        for (std::size_t i = chunk_; i < chunks_.size(); ++i) {
            rest.insert(rest.end(),
                        chunks_[i].begin() + static_cast<std::ptrdiff_t>(i == chunk_ ? offset_ : 0),
                        chunks_[i].end());
        }
        return rest;
    }

    Bytes sent;
    bool pauseBetweenChunks = false;

private:
    std::vector<Bytes> chunks_;
    std::size_t chunk_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace host::proxy
