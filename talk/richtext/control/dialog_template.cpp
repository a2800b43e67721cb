/*
 * Writes a dialog template as a run of 16-bit words in the layout Windows expects: header, caption
 * and font first, then one record per item. The constructor writes the header and each `addItem`
 * appends a record and updates the count in the header, so the buffer is a complete template after
 * every call.
 */
#include "richtext/control/dialog_template.h"

namespace richtext {
namespace {

constexpr WORD kFontPoints = 8;

// The low word goes first, matching how a DWORD lies in memory on Windows.
void addDword(std::vector<WORD>& words, DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

}  // namespace

DialogTemplate::DialogTemplate(const std::string& caption, short width, short height, DWORD style) {
    // DS_SETFONT announces the point size and face name that end the header; without it they would
    // be read as something else.
    addDword(words_, style | DS_SETFONT);
    addDword(words_, 0);  // extended style
    words_.push_back(0);  // item count, filled in as items come
    for (const short value : {short{0}, short{0}, width, height}) {
        words_.push_back(static_cast<WORD>(value));
    }
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    addText(caption);
    words_.push_back(kFontPoints);
    addText("Tahoma");
}

void DialogTemplate::align() {
    // Items start on a DWORD boundary; the buffer itself starts on one.
    if (words_.size() % 2 != 0) {
        words_.push_back(0);
    }
}

void DialogTemplate::addText(const std::string& text) {
    for (const char c : text) {
        // Each byte becomes one UTF-16 unit. The unsigned cast keeps 0xE9 as 0x00E9 instead of
        // sign-extending it to 0xFFE9.
        words_.push_back(static_cast<unsigned char>(c));
    }
    words_.push_back(0);
}

void DialogTemplate::addItem(DialogItemClass type, WORD id, const std::string& text, short x, short y,
                             short width, short height, DWORD style) {
    // The header takes 20 words plus the caption's length, so a three-letter caption gives 23 and
    // one padding word is added.
    align();
    addDword(words_, style | WS_CHILD | WS_VISIBLE);
    addDword(words_, 0);
    for (const short value : {x, y, width, height}) {
        words_.push_back(static_cast<WORD>(value));
    }
    words_.push_back(id);
    // 0xFFFF says that a predefined class number follows instead of a class name.
    words_.push_back(0xFFFF);
    words_.push_back(static_cast<WORD>(type));
    addText(text);
    words_.push_back(0);  // no creation data
    // Word 4 is the item count, after two words each of style and extended style.
    words_[4] = ++itemCount_;
}

// The pointer goes into the vector, so a later `addItem` may invalidate it.
const DLGTEMPLATE* DialogTemplate::get() {
    return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
}

}  // namespace richtext
