// The program's "--screenshots FOLDER", run as a user starts it and drawn with GL: every 60th presented
// frame lies in the folder as an image of the window's size, the run's last frame among them; a folder
// that cannot be made is said and the run goes on.
#include <string>

#include "ProgramRun.h"
#include "engine/app/ScreenshotWriter.h"
#include "support/PresentedFrames.h"

namespace {

class ProgramScreenshots : public ProgramRun {
protected:
    ProgramScreenshots() { DrawWithGl(); }
};

TEST_F(ProgramScreenshots, EverySixtiethPresentedFrameIsWrittenAsAnImageOfTheWindow)
{
    // The run ends on a frame that is written: the program ends only once its last frame is presented and
    // that frame's image is whole.
    constexpr int kShotFrames = 2 * int(kScreenshotInterval);
    EXPECT_EQ(Wait(Start(kShotFrames, "offscreen", {"--screenshots", folder.Path("shots")})), 0)
        << folder.Read("errors.txt");
    for (const char* name : {"frame-00060.ppm", "frame-00120.ppm"}) {
        const presented_frames::Frame frame = presented_frames::ReadPresentedFrame(folder.Path("shots/") + name);
        EXPECT_GT(frame.width, 0) << name << "\n" << folder.Read("errors.txt");
        EXPECT_GT(frame.height, 0) << name;
    }
    EXPECT_FALSE(folder.Exists("shots/frame-00059.ppm"));
    EXPECT_FALSE(folder.Exists("shots/frame-00180.ppm"));
}

TEST_F(ProgramScreenshots, AFolderThatCannotBeMadeIsSaidAndTheRunGoesOn)
{
    folder.Write("blocked", "a file where the folder would go");
    EXPECT_EQ(Wait(Start(kFrames, "offscreen", {"--screenshots", folder.Path("blocked/shots")})), 0);
    EXPECT_NE(folder.Read("errors.txt").find("cannot be made"), std::string::npos) << folder.Read("errors.txt");
}

} // namespace
