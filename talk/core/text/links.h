#pragma once
/// Web addresses in a line of markup become link codes: one left-to-right pass that takes the
/// earliest of the eight address prefixes at each point.

#include <string>
#include <string_view>

namespace talk::text {

/// Told of each address that became a link (the plain address, as the "Message: URL" event has it).
class UrlListener {
public:
    virtual ~UrlListener() = default;
    virtual void urlFound(std::string_view address) = 0;
};

/// Returns `markup` with its web addresses linked. `linkColour` is the colour code of links;
/// `listener` (may be null) hears of every link made. A line that already holds a web link is
/// left as it is, and a line without an address comes back as it was given, not copied.
std::string markLinks(std::string markup, std::string_view linkColour, UrlListener* listener);

}  // namespace talk::text
