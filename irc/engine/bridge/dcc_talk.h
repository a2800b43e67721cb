#pragma once
/// `talk`'s side of DCC file transfers as irc.dll reaches it: offers and send requests
/// (`TransferRecord`, code 500), the events of a running transfer (code 501) and the resume
/// position (code 503). Each is a request the host's thread handles while the caller waits, so
/// none may be made under the engine lock.

#include "irc/engine/dcc_port.h"

#include "sdk/host_request.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace irc {

class TalkTransfers {
public:
    explicit TalkTransfers(sdk::RequestPort& port) : port_(port) {}

    /// Requests made after `close` go nowhere: the host no longer handles them.
    void close() { open_ = false; }

    /// What an incoming offer tells `talk`.
    struct FileOffer {
        std::int32_t connectionId = 0;
        std::uint64_t fileSize = 0;
        std::string ownNick;
        std::string peerNick;
        std::string name;  ///< the offered name, made safe
    };
    DccPort::FileAnswer offerFile(const FileOffer& offer);
    void requestSend(std::int32_t connectionId, const std::string& nick, const std::string& file);
    void event(std::int32_t connectionId, std::int32_t transferId, std::string_view kind,
               std::string_view text, std::int32_t delta = 0);
    void resumePosition(std::int32_t transferId, std::uint64_t position);

private:
    sdk::RequestPort& port_;
    std::atomic<bool> open_{true};
};

}  // namespace irc
