#pragma once
/// A set of event codes written as the tables write them: "200-206,208,1050-1053".

#include <string_view>
#include <unordered_set>

namespace talk {

class CodeSet {
public:
    explicit CodeSet(std::string_view ranges);
    bool contains(int code) const { return codes_.contains(code); }

private:
    std::unordered_set<int> codes_;
};

}  // namespace talk
