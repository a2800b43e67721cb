/*
 * Checks how names supplied by another user become local download paths, and how such paths become
 * command-line arguments. Folder components and offered file names get the same kind of treatment:
 * separators and reserved characters turn into underscores, and device names get a leading one.
 * The cases are plain input and output pairs that share no state.
 */
#include "talk/features/transfer/transfer_paths.h"

#include <gtest/gtest.h>

namespace {

using namespace talk::transfer;

TEST(TransferPaths, SubFoldersAreSafeComponents) {
    const FolderSettings all{"C:\\cfg\\downloads", true, true, true};
    EXPECT_EQ(
        downloadFolders(all, "IRC", "me", "bob"),
        (std::vector<std::string>{"C:\\cfg\\downloads\\", "C:\\cfg\\downloads\\IRC\\",
                                  "C:\\cfg\\downloads\\IRC\\me\\", "C:\\cfg\\downloads\\IRC\\me\\bob\\"}));
    // Both backslashes become underscores, so the name stays one component below "me" and cannot
    // climb out.
    EXPECT_EQ(downloadFolders(all, "IRC", "me", "..\\..\\x").back(),
              "C:\\cfg\\downloads\\IRC\\me\\.._.._x\\");
    // An empty component becomes "_", which keeps the folder depth the same.
    EXPECT_EQ(downloadFolders(all, "IRC", "", "a|b").back(), "C:\\cfg\\downloads\\IRC\\_\\a_b\\");
    EXPECT_EQ(downloadFolders(all, "IRC", "me", "NUL").back(), "C:\\cfg\\downloads\\IRC\\me\\_NUL\\");
    // This root already ends in a backslash and must not get a second one.
    const FolderSettings none{"D:\\dl\\", false, false, false};
    EXPECT_EQ(downloadFolders(none, "IRC", "me", "bob"), (std::vector<std::string>{"D:\\dl\\"}));
}

TEST(TransferPaths, OfferedNamesBecomeOneSafeBaseName) {
    struct Case {
        const char* offered;
        const char* base;
    };
    const Case cases[] = {
        {"folder/a.bin", "a.bin"},
        {"x\\y\\z.txt", "z.txt"},
        {"..", "_"},
        {"", "_"},
        {"NUL", "_NUL"},
        {"a.txt:x", "a.txt_x"},
        {"x\"y", "x_y"},
        {"CON.txt", "_CON.txt"},
        {"end/", "_"},
        {"a b.bin", "a b.bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offeredBaseName(c.offered), c.base) << c.offered;
    }
    EXPECT_FALSE(localPathFor("C:\\dl\\", std::string(1100, 'a')));
    EXPECT_EQ(localPathFor("C:\\dl\\", "a.bin"), "C:\\dl\\a.bin");
}

TEST(TransferPaths, ArgumentsAreQuotedByTheWindowsRules) {
    EXPECT_EQ(quoteArgument("C:\\dl\\a b.bin"), "\"C:\\dl\\a b.bin\"");
    EXPECT_EQ(quoteArgument("C:\\dl\\folder\\"), "\"C:\\dl\\folder\\\\\"")
        << "the final backslash is doubled";
    EXPECT_EQ(quoteArgument("x\"y"), "\"x\\\"y\"");
    // The backslash before the quote is doubled and the quote gets its own, so three stand before
    // it.
    EXPECT_EQ(quoteArgument("a\\\"b"), "\"a\\\\\\\"b\"");
    EXPECT_EQ(pathBaseName("C:\\dl\\a.bin"), "a.bin");
    EXPECT_EQ(pathBaseName("Z:/home/ann/out.bin"), "out.bin");
    // Nothing follows the last separator here, so the whole path comes back instead of an empty
    // name.
    EXPECT_EQ(pathBaseName("C:\\dl\\"), "C:\\dl\\");
}

}  // namespace
