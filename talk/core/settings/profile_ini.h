#pragma once
/// talk.ini and the host's statistics file as the Windows build reads and writes them: through the
/// system's profile functions, so that the host and other readers see every change at once.

#include "talk/core/settings/ini_store.h"
#include "win32/ini_file.h"

#include <windows.h>

#include <utility>

namespace talk::settings {

class ProfileIni : public IniStore {
public:
    explicit ProfileIni(std::string path) : file_(std::move(path)) {}

    const std::string& path() const { return file_.path(); }

    std::optional<std::string> read(std::string_view section, std::string_view key) const override {
        return file_.find(std::string(section), std::string(key));
    }
    void write(std::string_view section, std::string_view key, std::string_view value) override {
        noteFailure(file_.write(std::string(section), std::string(key), std::string(value)));
    }
    void remove(std::string_view section, std::string_view key) override {
        noteFailure(file_.removeKey(std::string(section), std::string(key)));
    }
    std::optional<std::string> takeWriteFailure() override { return std::exchange(failure_, std::nullopt); }
    bool hasSection(std::string_view section) const override {
        return !file_.keys(std::string(section)).empty();
    }

private:
    void noteFailure(bool written) {
        if (!written && !failure_) {
            const DWORD error = ::GetLastError();
            failure_ =
                error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? "disk full" : "write failed";
        }
    }

    win32::IniFile file_;
    std::optional<std::string> failure_;
};

}  // namespace talk::settings
