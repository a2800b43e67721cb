#pragma once
// A window for the history renderer's tests: it logs into a list and keeps its display lines, and
// measures every character six pixels wide.

#include <string>
#include <string_view>
#include <vector>

#include "richtext/markup/markup_plain.h"
#include "talk/core/window/history_renderer.h"

namespace talk::window {

class CharMeasurer : public richtext::TextMeasurer {
public:
    richtext::Extent measureText(std::string_view text, const richtext::TextStyle&) override {
        return {static_cast<int>(text.size()) * 6, 16};
    }
    richtext::Extent pictureSize(const richtext::PictureParameter&) override { return {16, 16}; }
};

/// The channel "#c", which logs and takes formatting as the global settings have it.
class RecordingWindow : public RendererWindow {
public:
    int mediumId() const override { return medium; }
    std::string_view windowName() const override { return "#c"; }
    int textFormattingChoice() const override { return 2; }
    int timeStampChoice() const override { return stampChoice; }
    bool logs() const override { return true; }
    void writeLog(std::string_view line) override { log.emplace_back(line); }
    richtext::LineBuffer& lines() override { return store; }
    richtext::TextMeasurer& measurer() override { return measure; }
    int usableWidth() const override { return width; }
    richtext::TextStyle baseStyle() const override { return {}; }

    /// The display's lines as markup, top line first.
    std::vector<std::string> shownMarkup() const {
        std::vector<std::string> out;
        for (int i = store.getLineCount() - 1; i >= 0; --i) {
            out.push_back(store.getLine(i)->text);
        }
        return out;
    }
    /// The plain text of the display, top line first.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const std::string& line : shownMarkup()) {
            out.push_back(richtext::stripMarkup(line));
        }
        return out;
    }
    /// The index, top line first, of every line the display paints as a rule.
    std::vector<int> rules() const {
        std::vector<int> out;
        for (int i = store.getLineCount() - 1; i >= 0; --i) {
            if (store.getLine(i)->kind == richtext::LineKind::Rule) {
                out.push_back(store.getLineCount() - 1 - i);
            }
        }
        return out;
    }

    int medium = 0;
    int stampChoice = 1;  ///< off
    int width = 600;
    std::vector<std::string> log;
    richtext::LineBuffer store;
    CharMeasurer measure;
};

}  // namespace talk::window
