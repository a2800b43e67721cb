#pragma once
/// A dialog template built in memory, so that the controls' dialogs need no resource script and
/// work from a static library.

#include <windows.h>

#include <string>
#include <vector>

namespace richtext {

/// The predefined window classes a dialog item can be.
enum class DialogItemClass : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082 };

class DialogTemplate {
public:
    /// Dialog units; the font is Tahoma 8.
    DialogTemplate(const std::string& caption, short width, short height, DWORD style);
    void addItem(DialogItemClass type, WORD id, const std::string& text, short x, short y, short width,
                 short height, DWORD style);
    const DLGTEMPLATE* get();

private:
    void align();
    void addText(const std::string& text);

    std::vector<WORD> words_;
    WORD itemCount_ = 0;
};

}  // namespace richtext
