// A peer's strings through the road to the display: escaping, links, emoticons, IRC codes, the
// event's template, the display normalisation and the wrap. The property checked is that a
// peer's text never yields a code the pipeline did not write: every display line holds only whole
// codes, and of the codes that carry meaning beyond style (sizes, indents, pictures), only the
// pipeline's own.
//
// Input: a byte choosing the event code, one the width, one the switches (among them whether the
// text comes from a host medium as HTML), then the sender, text,
// window key and the two extra strings, separated by zero bytes (a string from the engine ends at
// its first zero).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/html/html_import.h"
#include "richtext/markup/markup_scanner.h"
#include "talk/core/window/history_renderer.h"

namespace {

using talk::MessageRecord;
using talk::RecordPtr;

constexpr int kCodes[] = {1,    4,    5,    200,  201,  205,  221,  301,  302,  311,  312,  324,
                          332,  333,  352,  353,  367,  382,  471,  475,  1000, 1003, 1004, 1005,
                          1006, 1007, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1017, 1021, 1022,
                          1028, 1029, 1043, 2000, 2001, 2002, 2003, 2004, 2005, 33,   9999};
constexpr std::size_t kHeaderSize = 3;
constexpr int kCharacterWidth = 6;
constexpr int kEmoticonPictureSize = 16;
constexpr std::string_view kEmoticonPicture = ":1.0:skin:\"";

class Measurer : public richtext::TextMeasurer {
public:
    richtext::Extent measureText(std::string_view text, const richtext::TextStyle& style) override {
        return {static_cast<int>(text.size()) * (style.bold ? kCharacterWidth + 1 : kCharacterWidth),
                style.size != 0 ? style.size / 10 + 4 : 16};
    }
    richtext::Extent pictureSize(const richtext::PictureParameter&) override {
        return {kEmoticonPictureSize, kEmoticonPictureSize};
    }
};

class Window : public talk::window::RendererWindow {
public:
    int mediumId() const override { return medium; }
    std::string_view windowName() const override { return "#c"; }
    int textFormattingChoice() const override { return formatting; }
    int timeStampChoice() const override { return stamps; }
    bool logs() const override { return true; }
    void writeLog(std::string_view) override {}
    richtext::LineBuffer& lines() override { return store; }
    richtext::TextMeasurer& measurer() override { return measure; }
    int usableWidth() const override { return width; }
    richtext::TextStyle baseStyle() const override { return {}; }

    int medium = 0;
    int formatting = 2;
    int stamps = 1;
    int width = 600;
    richtext::LineBuffer store;
    Measurer measure;
};

[[noreturn]] void fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "%s in display line: ", what);
    for (const char c : line) {
        std::fprintf(stderr, c >= ' ' && c < 127 ? "%c" : "\\x%02x", static_cast<unsigned char>(c));
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

/// `sizes`: the HTML import writes the sizes of a medium's FONT elements.
void checkDisplayLine(std::string_view line, bool sizes) {
    for (std::size_t at = 0; at < line.size();) {
        const richtext::Code code = richtext::readCode(line, at);
        if (code.length == 0 || at + code.length > line.size()) {
            fail("a code read past its line", line);
        }
        if (code.cut) {
            fail("a cut code", line);
        }
        switch (code.type) {
            case richtext::CodeType::Size:
                if (!sizes) {
                    fail("a size from a text that has none", line);
                }
                break;
            case richtext::CodeType::SetIndent:
            case richtext::CodeType::Tab:
                fail("a layout code no template writes", line);
            case richtext::CodeType::Picture:
                if (!code.parameter.starts_with(kEmoticonPicture)) {
                    fail("a picture that is no emoticon", line);
                }
                break;
            default:
                break;
        }
        at += code.length;
    }
}

/// The next string of the input, up to its zero byte, or absent at the end.
talk::OptionalText take(std::string_view& rest) {
    if (rest.empty()) {
        return {};
    }
    const std::size_t end = rest.find('\0');
    std::string text(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) {
        return 0;
    }
    static const talk::settings::ColourTable colours;
    static const std::vector<talk::text::EmoticonDefinition> emoticons = {{":)"}, {":-("}, {"<3"}};

    Window window;
    window.width = data[1] * 4;
    window.formatting = data[2] % 3;
    window.stamps = (data[2] >> 2) % 3;
    talk::text::FormatEnvironment format;
    format.colours = &colours;
    format.timeStampsOn = (data[2] & 0x10) != 0;
    // A host medium's text is HTML, imported before the rest of the road.
    window.medium = (data[2] & 0x20) != 0 ? 1 : 0;
    format.importHtml = [](std::string_view html, int, bool formatting) {
        richtext::HtmlImportOptions options;
        options.takeFormatting = formatting;
        return richtext::htmlToMarkup(html, options);
    };
    talk::window::PipelineServices services;
    services.format = &format;
    services.emoticons = emoticons;
    services.linkColour = "<fc000000255";
    talk::window::HistoryRenderer renderer(window, services);

    std::string_view rest(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);
    auto record = std::make_unique<MessageRecord>();
    record->code = static_cast<sdk::EventCode>(kCodes[data[0] % std::size(kCodes)]);
    record->nick = take(rest);
    record->text = take(rest);
    record->windowKey = take(rest);
    record->formattedText = take(rest);
    record->mask = take(rest);
    record->time = 1700000000;

    talk::window::MessageHistory history;
    renderer.arrive(history, std::move(record), false, false);
    for (int i = 0; i < window.store.getLineCount(); ++i) {
        checkDisplayLine(window.store.getLine(i)->text, window.medium != 0);
    }
    return 0;
}
