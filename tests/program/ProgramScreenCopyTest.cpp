// The game's screen copies in the program, on a window other than the console's 640 x 480: the frame
// presenter copies a whole-screen target's area of the frame, which is all of the frame, and the target
// reads back the frame's far corner as well as its top left. The fake game's quad covers the leftmost eight
// device columns of a frame cleared to its clear colour; the copies are read back from the render thread.
#include <cstdio>

#include "ProgramRun.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxTexObject.h"
#include "game2/system/gfx/GcGameDraw2D.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "support/engine/FakeGame.h"

namespace {

class ProgramScreenCopy : public ProgramRun {
protected:
    ProgramScreenCopy() { DrawWithGl(); }
};

std::string TexelHex(const uint8_t* texel)
{
    char text[9];
    snprintf(text, sizeof(text), "%02X%02X%02X%02X", texel[0], texel[1], texel[2], texel[3]);
    return text;
}

// name-size, name-quad (a texel left, in the quad), name-beside (right of the quad) and name-far (the
// bottom right texel) of texels of width x height.
void ReportTexels(std::vector<std::string>& lines, const std::string& name, const uint8_t* data, uint32_t pitch,
                  uint32_t width, uint32_t height)
{
    lines.push_back(name + "-size " + std::to_string(width) + "x" + std::to_string(height));
    if (data == nullptr || width < 16 || height < 16) {
        lines.push_back(name + "-texels none");
        return;
    }
    lines.push_back(name + "-quad " + TexelHex(data + size_t(height / 2) * pitch + 3 * 4));
    lines.push_back(name + "-beside " + TexelHex(data + size_t(height / 2) * pitch + 12 * 4));
    lines.push_back(name + "-far " + TexelHex(data + size_t(height - 1) * pitch + size_t(width - 1) * 4));
}

std::vector<std::string> CopyTheScreen()
{
    std::vector<std::string> lines;
    const GxScreenMetrics& screen = GxGetScreenMetrics();
    lines.push_back("frame-size " + std::to_string(screen.windowWidth) + "x" + std::to_string(screen.windowHeight));

    // The library's copy, into a whole-screen target at the target's own size (-1).
    GcTexture direct;
    if (GcTexture::CreateTarget(&direct, 640, 480, 6)) {
        GcTexture::CopyFromScreen(&direct, 0, 0, false, -1, -1, 100);
        GxTexObject* object = direct.textureObject;
        uint32_t pitch = 0;
        const auto* data = static_cast<const uint8_t*>(object->LockForCpu(&pitch));
        ReportTexels(lines, "direct", data, pitch, object->DeviceWidth(), object->DeviceHeight());
        object->Unlock(false);
        GcTexture::Release(&direct);
    }

    // The game's 2D interface's copy and its own read-back.
    GameDraw2D& draw = GcGameDraw2D();
    if (GameTexture* target = draw.CreateScreenTarget(640, 480, 6)) {
        draw.CopyScreen(target);
        GameTexels texels;
        const bool locked = draw.LockTexels(target, &texels);
        ReportTexels(lines, "interface", locked ? texels.data : nullptr, texels.pitch, uint32_t(texels.width),
                     uint32_t(texels.height));
        if (locked)
            draw.UnlockTexels(target, false);
        draw.ReleaseTexture(target);
    }
    return lines;
}

std::string Hex(uint32_t rgba)
{
    char text[9];
    snprintf(text, sizeof(text), "%08X", rgba);
    return text;
}

TEST_F(ProgramScreenCopy, AWholeScreenCopyTakesTheWholeFrameOfALargerWindow)
{
    ASSERT_EQ(Wait(StartWithHooks(3, FakeGameHooks(folder.Path("report.txt"), GameMainHooks(), CopyTheScreen))), 0);
    const std::string report = folder.Read("report.txt");
    const std::string frame = ReportOne(report, "frame-size");
    ASSERT_NE(frame, "640x480") << "the run's window must differ from the console's screen to show the scaling";
    for (const char* path : {"direct", "interface"}) {
        const std::string name = path;
        EXPECT_EQ(ReportOne(report, name + "-size"), frame) << name << ": the target takes the frame's size\n" << report;
        EXPECT_EQ(ReportOne(report, name + "-quad"), Hex(kFakeGameQuadColour)) << name << "\n" << report;
        EXPECT_EQ(ReportOne(report, name + "-beside"), Hex(kFakeGameClearColour)) << name << "\n" << report;
        EXPECT_EQ(ReportOne(report, name + "-far"), Hex(kFakeGameClearColour))
            << name << ": the frame's far corner reached the target\n" << report;
    }
}

} // namespace
