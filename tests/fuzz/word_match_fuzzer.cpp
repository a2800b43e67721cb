// wordmatch.xml as a user or another program may leave it: parsed by the host's XML reader into
// the node tree talk receives, read into entries, written again and applied to a line. What was
// read must read back the same from what was written.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/xml/xml_tree.h"
#include "talk/core/wordmatch/word_match.h"
#include "talk/core/wordmatch/xml_node_view.h"

namespace {

using talk::wordmatch::WordMatchEntry;

std::optional<std::vector<WordMatchEntry>> readText(std::string_view text) {
    const std::unique_ptr<host::XmlTree> tree = host::XmlTree::parseText(text);
    if (tree == nullptr || tree->document()->root == nullptr) {
        return std::nullopt;
    }
    return talk::wordmatch::readWordMatch(talk::wordmatch::XmlNodeView(*tree->document()->root));
}

class Events : public talk::wordmatch::MatchEvents {
public:
    void fire(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = readText(text);
    if (!entries) {
        return 0;
    }
    const std::string written = talk::wordmatch::writeWordMatch(*entries);
    const auto again = readText(written);
    if (!again || talk::wordmatch::writeWordMatch(*again) != written) {
        std::fprintf(stderr, "the written file reads back otherwise:\n%s\n", written.c_str());
        std::abort();
    }
    std::optional<std::string> sender = "bob<<x";
    std::optional<std::string> line = "a <hping<\\h <fc255000000word <lchttp://a.example/\x01link<\\l tail";
    Events events;
    talk::wordmatch::applyWordMatch(*entries, sender, line, "IRC", &events);
    return 0;
}
