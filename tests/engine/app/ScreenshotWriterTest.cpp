// The screenshot writer as the swap chain's present sink: every 60th frame it is handed becomes a whole
// image of that frame, named by its number, and a write that cannot finish leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ScreenshotWriter.h"
#include "platform/d3d11/PresentSink.h"
#include "support/TempFolder.h"

namespace {

class ScreenshotWriterTest : public ::testing::Test {
protected:
    void TearDown() override { SetPresentSink(nullptr, nullptr); }

    // Hands the writer `count` frames of 2 x 1 pixels, the first pixel's red the frame's number (the alpha,
    // which the image drops, never 3).
    static void Present(uint32_t count)
    {
        void* user = nullptr;
        const PresentSink sink = CurrentPresentSink(&user);
        ASSERT_NE(sink, nullptr);
        for (uint32_t frame = 1; frame <= count; ++frame) {
            const uint8_t rgba[8] = {uint8_t(frame), 20, 30, 3, 40, 50, 60, 3};
            sink(rgba, 2, 1, user);
        }
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("shots")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Image(uint8_t red) { return std::string("P6\n2 1\n255\n") + char(red) + "\x14\x1e\x28\x32\x3c"; }

    TempFolder folder;
};

TEST_F(ScreenshotWriterTest, EverySixtiethFrameIsWrittenWholeUnderItsNumberAndNothingElseIsLeft)
{
    ASSERT_TRUE(StartScreenshots(folder.Path("shots")));
    Present(2 * kScreenshotInterval + 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"frame-00060.ppm", "frame-00120.ppm"}));
    EXPECT_EQ(folder.Read("shots/frame-00060.ppm"), Image(60));
    EXPECT_EQ(folder.Read("shots/frame-00120.ppm"), Image(120));
}

TEST_F(ScreenshotWriterTest, AnImageThatCannotTakeItsNameIsSaidAndLeavesNoPartBehind)
{
    // A folder with something in it where the image would go: the finished image cannot be renamed onto it.
    folder.Write("shots/frame-00060.ppm/kept", "in the way");
    ASSERT_TRUE(StartScreenshots(folder.Path("shots")));
    testing::internal::CaptureStderr();
    Present(kScreenshotInterval);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("frame-00060.ppm cannot be written"), std::string::npos) << said;
    EXPECT_EQ(Names(), (std::vector<std::string>{"frame-00060.ppm"})) << "no part of the image is left";
    EXPECT_EQ(folder.Read("shots/frame-00060.ppm/kept"), "in the way");
}

} // namespace
