#include "host/shell/new_profile.h"

#include "win32/ini_file.h"

#include <windows.h>

namespace host {

namespace {

constexpr char kWindowSetup[] = "Initial Window Setup";

struct Setting {
    const char* key;
    const char* value;
};

// Each kind of window has its own place and size ("left,top,width,height"): kind 1 the status
// window, 2 queries and other windows, 3 channels; right of the main window, each a little below
// and beside the one before so that each shows. The
// "Default" record serves every medium while "Apply to all mediums" is on; the medium's own is
// there for when the user turns it off.
constexpr Setting kWindowSetupRecord[] = {
    {"Show Status Windows", "1"},   {"Apply to all types", "0"},     {"Type (0)", "310,50,760,500"},
    {"Type (1)", "290,30,720,460"}, {"Type (2)", "370,110,640,440"}, {"Type (3)", "330,70,820,540"},
};
constexpr const char* kRecords[] = {"Default", "IRC"};

}  // namespace

void prepareNewProfile(const std::string& profileFolder) {
    const std::string path = profileFolder + "talk.ini";
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return;
    }
    const win32::IniFile ini(path);
    for (const char* record : kRecords) {
        for (const Setting& setting : kWindowSetupRecord) {
            ini.write(kWindowSetup, std::string("Medium (") + record + ") " + setting.key, setting.value);
        }
    }
}

}  // namespace host
