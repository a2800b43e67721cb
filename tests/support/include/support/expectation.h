#pragma once

#include <string>
#include <vector>

namespace support {

/// Where a test states an expectation, so that a failure points at the test's line rather than
/// at the rig. Taken as a defaulted last argument: `void expect(..., CallSite where = {})`.
struct CallSite {
    constexpr CallSite(const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : file(file), line(line) {}
    const char* file;
    int line;
};

/// A received line that met an expectation, with the groups its pattern captured
/// (`groups[0]` is the whole match).
struct MatchedLine {
    std::string line;
    std::vector<std::string> groups;
};

}  // namespace support
