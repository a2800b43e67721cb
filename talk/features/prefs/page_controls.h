#pragma once
/// A page's controls by id, as the page's fill and store code reads and writes them: the Windows
/// dialog implements it over its child windows, tests over a table.

#include <string>
#include <string_view>

namespace talk::prefs {

class PageControls {
public:
    virtual ~PageControls() = default;
    virtual bool checked(int control) const = 0;
    virtual void setChecked(int control, bool on) = 0;
    /// At most `limit` characters.
    virtual std::string text(int control, std::size_t limit) const = 0;
    virtual void setText(int control, std::string_view text) = 0;
    virtual void enable(int control, bool on) = 0;
};

}  // namespace talk::prefs
