// The shell's own pieces in-process: the reboot prompt and the recorder devices.
#include <gtest/gtest.h>

#include "journal/recorders.h"
#include "shell/app.h"
#include "support.h"

namespace {

TEST(PromptReboot, ShowsTheMessageAndNoLeavesTheMachineRunning)
{
    DialogCloser closer("Reboot Now?", IDNO);
    PromptReboot("You will need to reboot for the changes to take effect.");
    ASSERT_TRUE(closer.Wait());
    EXPECT_EQ(closer.Text(), "You will need to reboot for the changes to take effect.\n\nReboot Now?");
}

TEST(PromptReboot, OverlongMessageIsCutNotOverrun)
{
    DialogCloser closer("Reboot Now?", IDNO);
    PromptReboot(std::string(3000, 'm').c_str());
    ASSERT_TRUE(closer.Wait());
    EXPECT_EQ(closer.Text(), std::string(1023, 'm'));
}

// Wine has neither recorder: opening is quiet, and stop and start reach nothing.
TEST(Recorders, MissingDevicesAreSkippedQuietly)
{
    OpenRecorders();
    EXPECT_FALSE(RecorderIsOpen(0));
    EXPECT_FALSE(RecorderIsOpen(1));
    StopRecording();
    StartRecording(1);
    StartRecording(0);
    CloseRecorders();
    EXPECT_FALSE(RecorderIsOpen(0));
}

} // namespace
