#pragma once
/// The skin's icons by name (list entries, menus, toolbars): PNG files in the skin's "icons"
/// folder, decoded once by content through GDI+ and not held open, drawn with their alpha.

#include <windows.h>

#include <map>
#include <string>

namespace host {

class IconStore {
public:
    static IconStore& instance();
    ~IconStore();

    /// The folder that holds NAME.png, ending in a backslash.
    void setFolder(std::string folder);
    /// Draws the named icon into the square, faded to `opacity` (a greyed control's); false when
    /// the skin has no such icon.
    bool draw(HDC dc, const std::string& name, int left, int top, int size, float opacity = 1.0f);
    bool has(const std::string& name);
    /// Draws a picture file (a buddy icon) fitted into the square, read whole and decoded by content.
    bool drawFile(HDC dc, const std::string& path, int left, int top, int size);

private:
    IconStore() = default;
    void* load(const std::string& name);
    static void* decode(const std::string& path);

    std::string folder_;
    std::map<std::string, void*, std::less<>> images_;  ///< GpImage* by folded name, null for none
    ULONG_PTR token_ = 0;
};

}  // namespace host
