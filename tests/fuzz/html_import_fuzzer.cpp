// A host medium's or the clipboard's HTML turned into markup, with the pictures of a BINARY block
// written under a folder of the fuzzer's own that is removed after every input. The markup made
// must hold only whole codes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "richtext/html/html_import.h"
#include "richtext/markup/markup_scanner.h"

namespace {

/// A folder of the fuzzer's own for one input's pictures, removed with the object: libFuzzer may
/// end the process without running exit handlers, so nothing is left for them to remove.
class PictureFolder {
public:
    PictureFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "html-import-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void checkWholeCodes(std::string_view markup) {
    for (std::size_t at = 0; at < markup.size();) {
        const richtext::Code code = richtext::readCode(markup, at);
        if (code.cut) {
            std::fprintf(stderr, "a cut code at %zu of %zu\n", at, markup.size());
            std::abort();
        }
        at += code.length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view html(reinterpret_cast<const char*>(data) + 1, size - 1);
    richtext::HtmlImportOptions options;
    options.sizeMode =
        (data[0] & 1) != 0 ? richtext::HtmlSizeMode::HtmlSizes : richtext::HtmlSizeMode::Points;
    options.dropTitle = (data[0] & 2) != 0;
    options.takeFormatting = (data[0] & 4) != 0;
    options.breakMark = (data[0] & 8) != 0;
    std::optional<PictureFolder> folder;
    if ((data[0] & 16) != 0) {
        options.pictureDirectory = folder.emplace().path();
    }
    options.announceLink = [](std::string_view) {};
    checkWholeCodes(richtext::htmlToMarkup(html, options));
    return 0;
}
