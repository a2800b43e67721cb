#pragma once
/// talk.ini and the host's statistics file as the Windows build reads and writes them: through the
/// system's profile functions, so that the host and other readers see every change at once.

#include "talk/core/settings/ini_store.h"
#include "win32/ini_file.h"

namespace talk::settings {

class ProfileIni : public IniStore {
public:
    explicit ProfileIni(std::string path) : file_(std::move(path)) {}

    const std::string& path() const { return file_.path(); }

    std::optional<std::string> read(std::string_view section, std::string_view key) const override {
        return file_.find(std::string(section), std::string(key));
    }
    void write(std::string_view section, std::string_view key, std::string_view value) override {
        file_.write(std::string(section), std::string(key), std::string(value));
    }
    void remove(std::string_view section, std::string_view key) override {
        file_.removeKey(std::string(section), std::string(key));
    }
    bool hasSection(std::string_view section) const override {
        return !file_.keys(std::string(section)).empty();
    }

private:
    win32::IniFile file_;
};

}  // namespace talk::settings
