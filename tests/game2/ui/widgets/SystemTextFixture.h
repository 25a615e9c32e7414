#pragma once
// A published system-text task whose three font atlases have images, over the fake 2D draw: font 0 is
// 512 x 256, font 1 256 x 128 and font 2 256 x 64, so that a draw shows which atlas it used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/ravav/ScopedScreenMode.h"
#include "support/game2/GlobalArchiveFixture.h"

class SystemTextFixture : public testing::Test {
public:
    static std::vector<std::string> Fonts() { return {"font_r01_x.BIN", "font_s01.BIN", "font_s02.BIN"}; }

protected:
    void SetUp() override
    {
        TaskManager::Init();
        ASSERT_TRUE(archive.Load(Archive()));
        sys = new GSysMes();
        sys->Init();
        DaRidiziVude::sysMes = sys;
        const int32_t sizes[3][2] = {{512, 256}, {256, 128}, {256, 64}};
        for (int32_t font = 0; font < 3; ++font) {
            ASSERT_NE(sys->GetFontTexture(font), nullptr);
            sys->GetFontTexture(font)->width = sizes[font][0];
            sys->GetFontTexture(font)->height = sizes[font][1];
        }
    }
    void TearDown() override
    {
        DaRidiziVude::sysMes = nullptr;
        TaskHandle(sys).Kill();
        TaskManager::Flush();
    }
    // The global archive: the three fonts in its "Interface" folder, and whatever a test adds.
    virtual Bytes Archive() const { return GlobalArchiveFixture::InterfaceArchive(Fonts()); }
    GameTexture* Atlas(int32_t font) const { return sys->GetFontTexture(font); }

    // Layouts are measured on the 640-wide screen unless a test picks the wide one.
    ScopedScreenMode screen;
    GlobalArchiveFixture archive;
    FakeGameDraw2D draw;
    GSysMes* sys = nullptr;
};
