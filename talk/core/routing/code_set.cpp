/*
 * Expands a comma-separated list of numbers and inclusive ranges into single codes, so that a
 * lookup is one hash probe.
 */
#include "talk/core/routing/code_set.h"

#include "talk/core/settings/ini_store.h"

namespace talk {

CodeSet::CodeSet(std::string_view ranges) {
    while (!ranges.empty()) {
        const std::size_t comma = ranges.find(',');
        const std::string_view item = ranges.substr(0, comma);
        // Searching from index 1 leaves a leading minus with its number; "200-206" splits at index
        // 3.
        const std::size_t dash = item.find('-', 1);
        const int first = settings::leadingInt(item.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : settings::leadingInt(item.substr(dash + 1));
        for (int code = first; code <= last; ++code) {
            codes_.insert(code);
        }
        ranges = comma == std::string_view::npos ? std::string_view{} : ranges.substr(comma + 1);
    }
}

}  // namespace talk
