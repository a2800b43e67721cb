#include "talk/core/window/control_settings.h"

namespace talk::window {
namespace {

richtext::SendKeyAction keyAction(int value) {
    return value == 0   ? richtext::SendKeyAction::NewLine
           : value == 1 ? richtext::SendKeyAction::Send
                        : richtext::SendKeyAction::Nothing;
}

}  // namespace

richtext::EditSettings editSettingsOf(const settings::TalkSettings& settings) {
    richtext::EditSettings edit;
    edit.enter = keyAction(settings.enter);
    edit.shiftEnter = keyAction(settings.shiftEnter);
    edit.ctrlEnter = keyAction(settings.ctrlEnter);
    edit.altEnter = keyAction(settings.altEnter);
    edit.altS = keyAction(settings.altS);
    edit.ctrlS = keyAction(settings.ctrlS);
    edit.ctrlEEmoticon = settings.ctrlEEmoticon != 0;
    edit.controlUClear = settings.controlUClears != 0;
    edit.upHistoryAlways = settings.upHistoryAlways != 0;
    edit.convertTabs = settings.convertTabs != 0;
    edit.convertTabsAmount = settings.tabWidth;
    return edit;
}

richtext::FontPreamble sentFontOf(const settings::FontSettings* font) {
    richtext::FontPreamble sent;
    if (font == nullptr) {
        return sent;
    }
    sent.sendFace = font->faceSent != 0;
    sent.face = font->face;
    sent.sendSize = font->pointSizeSent != 0;
    sent.sendStyle = font->styleSent != 0;
    sent.style.bold = font->bold != 0;
    sent.style.italic = font->italics != 0;
    sent.style.underline = font->underline != 0;
    sent.sendBack = font->backgroundSent != 0;
    sent.backColour = font->background;
    sent.sendFore = font->foregroundSent != 0;
    sent.textColour = font->foreground;
    return sent;
}

}  // namespace talk::window
