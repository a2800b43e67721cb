#include "irc/engine/protocol/line_framer.h"

namespace irc {

void LineFramer::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t feed = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, feed);
        if (!discarding_) {
            const std::size_t room = kMaxLine - 1 - partial_.size();
            partial_.append(piece.substr(0, room));
            if (piece.size() > room) {
                discarding_ = true;
            }
        }
        if (feed == std::string_view::npos) {
            return;
        }
        partial_.push_back('\n');
        complete_.push_back(std::move(partial_));
        partial_.clear();
        discarding_ = false;
        bytes.remove_prefix(feed + 1);
    }
}

std::optional<std::string> LineFramer::next() {
    if (complete_.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(complete_.front());
    complete_.pop_front();
    return line;
}

void LineFramer::reset() {
    complete_.clear();
    partial_.clear();
    discarding_ = false;
}

}  // namespace irc
