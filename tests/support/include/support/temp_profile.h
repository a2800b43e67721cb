#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A fresh profile folder for one test, named after the test and unique, so that tests run side by
/// side. Removed with the object unless the environment sets VELLORAN_KEEP_PROFILE, in which case
/// its path is printed for a look afterwards.
class TempProfile {
public:
    TempProfile();
    ~TempProfile();
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path path(const std::filesystem::path& relative) const { return root_ / relative; }

    /// Writes `bytes` as they stand to a file below the profile, creating its folders; false on failure.
    bool write(const std::filesystem::path& relative, std::string_view bytes) const;
    /// The bytes of a file below the profile; empty if there is none.
    std::string read(const std::filesystem::path& relative) const;
    bool exists(const std::filesystem::path& relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace support
