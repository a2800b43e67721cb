// A host medium's or the clipboard's HTML turned into markup, with the pictures of a BINARY block
// written under a folder of the fuzzer's own that is emptied after every input. The markup made
// must hold only whole codes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "richtext/html/html_import.h"
#include "richtext/markup/markup_scanner.h"

namespace {

/// Made on first use and removed at exit; never destroyed, so that the removal can still read it.
const std::filesystem::path& pictureFolder() {
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "html-import-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) {
            std::abort();
        }
        return new std::filesystem::path(made);
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(*folder, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return *folder;
}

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
    if ((data[0] & 16) != 0) {
        options.pictureDirectory = pictureFolder();
    }
    options.announceLink = [](std::string_view) {};
    checkWholeCodes(richtext::htmlToMarkup(html, options));
    if (options.pictureDirectory) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(pictureFolder(), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
    return 0;
}
