#pragma once
/// The stand-in owner of a rich-text control between its creation by the toolkit and the moment
/// its message window takes it (and again after the window is gone): every call goes to the window
/// when there is one, and does nothing or answers the defaults otherwise.

#include "richtext/control/control_host.h"

namespace talk::window {

class ControlOwner : public richtext::ControlHost {
public:
    void setWindow(richtext::ControlHost* window) { window_ = window; }
    richtext::ControlHost* window() const { return window_; }

    const richtext::FontSettings& fontSettings() const override {
        return window_ ? window_->fontSettings() : font_;
    }
    const richtext::EditSettings& editSettings() const override {
        return window_ ? window_->editSettings() : edit_;
    }
    bool doubleClickLinks() const override { return window_ && window_->doubleClickLinks(); }
    bool linksInNewBrowser() const override { return window_ && window_->linksInNewBrowser(); }
    bool stretchImages() const override { return !window_ || window_->stretchImages(); }
    richtext::FontPreamble sentFont() const override {
        return window_ ? window_->sentFont() : richtext::FontPreamble();
    }
    int mediumId() const override { return window_ ? window_->mediumId() : 0; }
    std::string mediumName() const override { return window_ ? window_->mediumName() : std::string(); }
    std::span<const richtext::EmoticonDef> emoticons() const override {
        return window_ ? window_->emoticons() : std::span<const richtext::EmoticonDef>();
    }
    std::string skinPictureFile(std::string_view name) const override {
        return window_ ? window_->skinPictureFile(name) : std::string();
    }
    void setHidden(bool hidden) override {
        if (window_)
            window_->setHidden(hidden);
    }
    void redrawHistory(bool discard) override {
        if (window_)
            window_->redrawHistory(discard);
    }
    void bringToFront() override {
        if (window_)
            window_->bringToFront();
    }
    void layout() override {
        if (window_)
            window_->layout();
    }
    void close() override {
        if (window_)
            window_->close();
    }
    void showEmoticonPicker() override {
        if (window_)
            window_->showEmoticonPicker();
    }
    void showFind() override {
        if (window_)
            window_->showFind();
    }
    void onMenuCommand(int command) override {
        if (window_)
            window_->onMenuCommand(command);
    }
    void submitEditLine(const richtext::SubmittedLine& line) override {
        if (window_)
            window_->submitEditLine(line);
    }
    void scrollDisplay(int steps) override {
        if (window_)
            window_->scrollDisplay(steps);
    }
    void scrollDisplayPages(int pages) override {
        if (window_)
            window_->scrollDisplayPages(pages);
    }
    void showContextMenu(const richtext::ContextMenu& menu, int x, int y) override {
        if (window_)
            window_->showContextMenu(menu, x, y);
    }
    void sendToEngine(std::string_view text) override {
        if (window_)
            window_->sendToEngine(text);
    }
    void activateZone(std::string_view kind, std::string_view value) override {
        if (window_)
            window_->activateZone(kind, value);
    }
    void sendTypingNotice() override {
        if (window_)
            window_->sendTypingNotice();
    }
    void enableButton(std::string_view button, bool enabled) override {
        if (window_)
            window_->enableButton(button, enabled);
    }
    void sendUrl(std::string_view address, std::string_view text) override {
        if (window_)
            window_->sendUrl(address, text);
    }
    std::string lastPictureFile() const override {
        return window_ ? window_->lastPictureFile() : std::string();
    }
    void setLastPictureFile(std::string_view path) override {
        if (window_)
            window_->setLastPictureFile(path);
    }
    void fireKeyboardAliases(char character, bool alt, bool ctrl, bool shift,
                             const std::function<void(std::string_view)>& insert) override {
        if (window_)
            window_->fireKeyboardAliases(character, alt, ctrl, shift, insert);
    }
    bool alive() const override { return window_ != nullptr && window_->alive(); }

private:
    richtext::ControlHost* window_ = nullptr;
    richtext::FontSettings font_;
    richtext::EditSettings edit_;
};

}  // namespace talk::window
