#include "irc/engine/net/network.h"

#include <charconv>

namespace irc {

std::optional<Ipv4Address> parseDottedAddress(std::string_view text) {
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end == text.data() || value > 255) {
            return std::nullopt;
        }
        address = address << 8 | value;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (part < 3) {
            if (text.empty() || text.front() != '.') {
                return std::nullopt;
            }
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return Ipv4Address{address};
}

std::string dottedAddress(Ipv4Address address) {
    return std::to_string(address.address >> 24) + "." + std::to_string(address.address >> 16 & 0xff) + "." +
           std::to_string(address.address >> 8 & 0xff) + "." + std::to_string(address.address & 0xff);
}

}  // namespace irc
