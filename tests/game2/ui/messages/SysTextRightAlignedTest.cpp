// A system text that ends at a given column.
#include <gtest/gtest.h>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/MessageSet.h"

namespace {

TEST(SysTextRightAligned, EndsAtTheColumnInTheInterfacesRed)
{
    DrawSysTextRightAligned("~210~21000", 500.7f, 80.9f, 1.0f); // no system-text task: nothing
    TaskManager::Init();
    auto* sys = new GSysMes();
    sys->Init();
    DaRidiziVude::sysMes = sys;
    // 100 pixels wide in font 0 at scale 1: two pictures of 32 and two digits of 16, spacing 1.
    DrawSysTextRightAligned("~210~21000", 500.7f, 80.9f, 1.0f);
    const GSysMes::Item* item = sys->FindItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->x, 400.0f) << "x minus the width, truncated";
    EXPECT_EQ(item->y, 80.0f);
    EXPECT_EQ(item->scale, 1.0f);
    EXPECT_EQ(item->colour, 0xC4121EFFu);
    DrawSysTextRightAligned("~210~21000", 500.0f, 10.0f, 0.5f);
    const GSysMes::Item* half = sys->FindItem(1);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->x, 448.0f) << "measured at the scale: 96 x 0.5 + 4 spacings";
    DaRidiziVude::sysMes = nullptr;
    TaskHandle(sys).Kill();
    TaskManager::Flush();
}

} // namespace
