/*
 * Checks two conversions of outside text, one into a file name that stays within its directory and
 * one into an ini key that cannot be taken for other syntax.
 */
#include "base/safe_name.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* text;
    const char* expected;
};

TEST(SafeFileName, KeepsNamesWithinOneDirectory) {
    const NameCase cases[] = {
        {"irc.example.net", "irc.example.net"},
        {"..\\..\\x", ".._.._x"},
        {"../etc/passwd", ".._etc_passwd"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"tab\there\r\n", "tab_here__"},
        {"trailing. . ", "trailing"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"NUL", "_NUL"},
        {"con.txt", "_con.txt"},
        {"COM1.log", "_COM1.log"},
        {"lpt9", "_lpt9"},
        {"COM0", "COM0"},
        {"console", "console"},
        {"nul.", "_nul"},
    };
    for (const auto& c : cases) {
        // "nul." shows the order: the trailing dot goes first, then the device name that remains
        // gets its underscore.
        EXPECT_EQ(base::safeFileName(c.text), c.expected) << "for " << c.text;
    }
}

TEST(IniKey, EscapesWhatWouldChangeTheFile) {
    const NameCase cases[] = {
        {"#velloran", "#velloran"},
        {"[Virus]", "%5BVirus]"},
        {";comment", "%3Bcomment"},
        {"a;b[c", "a;b[c"},
        {"key=value", "key%3Dvalue"},
        {"two\r\nlines", "two%0D%0Alines"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // "[" and ";" are escaped only as the first character, while "=", CR and LF are escaped
        // inside the text too.
        EXPECT_EQ(base::iniKey(c.text), c.expected) << "for " << c.text;
    }
}

}  // namespace
