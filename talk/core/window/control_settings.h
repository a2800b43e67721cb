#pragma once
/// The preferences a message window's controls read at each use, as the controls take them: the
/// edit box's keys and conversions, and the font a sent line announces.

#include "richtext/control/control_host.h"
#include "richtext/html/html_export.h"
#include "talk/core/settings/talk_settings.h"

namespace talk::window {

richtext::EditSettings editSettingsOf(const settings::TalkSettings& settings);
/// Nothing is announced without the medium's font settings.
richtext::FontPreamble sentFontOf(const settings::FontSettings* font);

}  // namespace talk::window
