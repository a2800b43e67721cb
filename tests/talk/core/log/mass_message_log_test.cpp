/*
 * Checks whether a mass message is logged for a recipient, which directory the log goes to and
 * what text is written. The settings come from ini text in memory, and the recipient's saved
 * choice is tried before the medium's record.
 */
#include "talk/core/log/mass_message_log.h"

#include <gtest/gtest.h>

#include "talk/core/settings/memory_ini.h"

namespace talk::log {
namespace {

using settings::MemoryIni;
using settings::WindowSettingsFile;

TEST(MassMessageLog, DecidesFromTheRecipientsSavedChoicesThenTheMedium) {
    MemoryIni ini(
        "[ChannelLocation]\nnever=1,2,3,4,0,1,2,5\nodd=1,2,3,4,0,7\n"
        "[WindowFeatures]\nnever=2,2,1,2,1,2\n");
    settings::TalkSettings config = settings::loadSettings(ini, {.configDirectory = "C:\\v\\"});
    const SavedChoices never = savedChoices(WindowSettingsFile(ini, "never"));
    EXPECT_EQ(never.logging, 1);
    EXPECT_EQ(never.timeStamps, 5);
    EXPECT_EQ(never.textFormatting, 1);
    EXPECT_FALSE(recipientLogs(never, config, 0));

    const SavedChoices unsaved = savedChoices(WindowSettingsFile(ini, "[nobody]"));
    EXPECT_EQ(unsaved.logging, 2);
    EXPECT_EQ(unsaved.timeStamps, 2);
    EXPECT_TRUE(recipientLogs(unsaved, config, 0));  // the default record logs queries
    // The value 7 is no usable choice: logging reads as 2, as for a recipient with nothing saved.
    EXPECT_EQ(savedChoices(WindowSettingsFile(ini, "odd")).logging, 2);
    // At 2 the medium's record decides, so clearing its queries flag turns the same recipient's
    // answer to false.
    config.logRecords[0].queries = 0;
    EXPECT_FALSE(recipientLogs(unsaved, config, 0));
}

TEST(MassMessageLog, NamesTheDirectoriesAndWritesOneBlock) {
    const MemoryIni ini;
    settings::TalkSettings config = settings::loadSettings(ini, {.configDirectory = "C:\\v\\"});
    settings::loadMediumSettings(config, ini, "TEST", 5);
    EXPECT_EQ(logDirectory(config, 5, "Query"), "C:\\v\\logs\\TEST");
    config.logSubdirectoryPerType = 1;
    // Only medium 5 was loaded, so 9 falls back to the Unknown Medium directory.
    EXPECT_EQ(logDirectory(config, 9, "Query"), "C:\\v\\logs\\Unknown Medium\\Query");

    const base::CivilTime time = base::civilFromUnix(13 * 3600);
    EXPECT_EQ(massMessageBlock("bob", "<me> hi", time),
              "Session Start (Mass Message:bob): Thu Jan  1 13:00:00 1970\r\n<me> hi\r\n"
              "Session Close (bob): Thu Jan  1 13:00:00 1970\r\n\r\n\r\n");
}

}  // namespace
}  // namespace talk::log
