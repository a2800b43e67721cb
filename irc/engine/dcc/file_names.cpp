#include "irc/engine/dcc/file_names.h"

#include <algorithm>

#include "base/safe_name.h"

namespace irc::dcc {

std::string receivedFileName(std::string_view offered) {
    std::string name(offered);
    const std::size_t lead = std::min(name.find_first_not_of("./\\"), name.size());
    std::fill_n(name.begin(), lead, '_');
    return base::safeFileName(name);
}

std::string offeredFileName(std::string_view path, bool stripSpaces) {
    const std::size_t cut = path.find_last_of("\\/");
    std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
    if (stripSpaces) {
        std::replace(name.begin(), name.end(), ' ', '_');
    }
    return name;
}

}  // namespace irc::dcc
