// The game library's text in the program: the game's init unpacks the debug font into texture memory and
// selects print style 2, and binds the built-in system-notice text image, whose glyph texture the
// program's texture cache makes; a notice message then draws through the render layer.
#include "ProgramRun.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/SystemNoticeImage.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcStrImage.h"
#include "support/engine/FakeGame.h"

namespace {

using ProgramText = ProgramRun;

std::vector<std::string> ProbeText()
{
    std::vector<std::string> lines;
    const GcTexture* font = GcDebugFontTexture();
    lines.push_back("debug-font " + std::to_string(font->width) + "x" + std::to_string(font->height)
                    + (font->textureObject != nullptr ? " object" : " none"));
    lines.push_back("debug-style " + std::to_string(GcDebugPrintStyleInUse()));
    GcStrImage& notices = SystemNoticeFont();
    lines.push_back("notice-texture " + std::to_string(notices.texture.width) + "x"
                    + std::to_string(notices.texture.height)
                    + (notices.texture.textureObject != nullptr ? " object" : " none"));
    notices.Bind();
    lines.push_back("notice-width " + std::to_string(int(notices.DrawMessage(100, 100, 0, 4, false, true))));
    lines.push_back("notice-height " + std::to_string(notices.MessageHeight(0, 4)));
    return lines;
}

TEST_F(ProgramText, InitBindsTheDebugFontAndTheSystemNoticesWhichDrawThroughTheRenderLayer)
{
    ASSERT_EQ(Wait(StartWithHooks(3, FakeGameHooks(folder.Path("report.txt"), GameMainHooks(), ProbeText))), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "debug-font"), "128x128 object") << report;
    EXPECT_EQ(ReportOne(report, "debug-style"), "2");
    EXPECT_EQ(ReportOne(report, "notice-texture"), "256x128 object");
    // "THE DISC COULD NOT BE READ.": 27 glyphs of advance 12.
    EXPECT_EQ(ReportOne(report, "notice-width"), "324");
    EXPECT_EQ(ReportOne(report, "notice-height"), "68") << "three lines of 20 with spacing 4";
}

} // namespace
