/*
 * Gives a test its own folder under the system's temporary directory and removes it with
 * everything inside when the object is destroyed. The constructor claims the folder and stores it
 * in root_, which the file methods then put before each relative path. An empty root_ means that
 * no folder was claimed, so the destructor has nothing to delete.
 */
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

namespace support {

namespace {

constexpr int kNameAttempts = 100;

/// The running test's name, reduced to characters that are safe in a file name everywhere.
std::string testName() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    // A parameterised name such as "Suite.Case/0" becomes "Suite.Case_0", so its slash cannot act
    // as a path separator.
    for (char& c : name) {
        const bool safe =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
        if (!safe) {
            c = '_';
        }
    }
    return name;
}

}  // namespace

TempProfile::TempProfile() {
    std::random_device seed;
    // Two draws fill the low and high halves of the 64-bit seed.
    std::mt19937_64 random(seed() ^ (static_cast<std::uint64_t>(seed()) << 32));
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    const std::string stem = "velloran-" + testName() + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = base / (stem + std::to_string(random() % 1'000'000'000));
        // With an error code, a failed creation returns false instead of throwing, and the loop
        // tries another number.
        std::error_code error;
        // Creating the folder is what claims the name: a folder that already exists belongs to another test.
        if (std::filesystem::create_directory(candidate, error)) {
            root_ = candidate;
            return;
        }
    }
    ADD_FAILURE() << "Cannot create a temporary profile under " << base;
}

TempProfile::~TempProfile() {
    if (root_.empty()) {
        return;
    }
    if (std::getenv("VELLORAN_KEEP_PROFILE")) {
        std::cerr << "Kept the profile " << root_.string() << "\n";
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

bool TempProfile::write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = root_ / relative;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer first, so a write error that shows only then still makes the
    // result false.
    out.close();
    return static_cast<bool>(out);
}

std::string TempProfile::read(const std::filesystem::path& relative) const {
    // A file that cannot be opened reads as an empty string, just like an empty file; exists()
    // tells a missing one apart.
    std::ifstream in(root_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempProfile::exists(const std::filesystem::path& relative) const {
    std::error_code error;
    return std::filesystem::exists(root_ / relative, error);
}

}  // namespace support
