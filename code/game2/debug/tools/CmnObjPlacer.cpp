/*
 * Display and Input run each frame and share the selection, the cursor and the entry count that
 * Display reads from the table. Input hands positions to Place, which looks the table up again,
 * turns the selected name into a type, has the actor manager register and spawn the object, and
 * writes the script line last, so a failed placement leaves the previous line in place.
 */
#include "game2/debug/tools/CmnObjPlacer.h"

#include <cstdio>
#include <cstring>

#include "console/os/OsReport.h"
#include "engine/core/Format.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kNameColumn = 5;
constexpr int32_t kMarkColumn = 4;
constexpr int32_t kFirstRow = 5;
constexpr int32_t kTypeFirst = 3; // the fourth character
constexpr int32_t kTypeLength = 4;
constexpr float kCubeRise = 10.0f;

constexpr int32_t kPlaceButton = kGcPadA;
constexpr int32_t kFastButton = kGcPadRightShoulder;
constexpr int32_t kSelectUpButton = kGcPadX;
constexpr int32_t kSelectDownButton = kGcPadY;

// The held pair of buttons as -1, 0 or +1 (both held cancel out).
float PlacerAxis(int32_t down, int32_t up)
{
    return (GcPad::IsHeld(up) ? 1.0f : 0.0f) - (GcPad::IsHeld(down) ? 1.0f : 0.0f);
}

} // namespace

RslTable* CmnObjPlacer::FindModelTable()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr ? stage->FindResourceEntry("CMNMODEL") : nullptr;
}

int32_t CmnObjPlacer::TypeOfName(const char* name)
{
    if (name == nullptr || std::strlen(name) <= size_t(kTypeFirst))
        return -1;
    // The extra zeroed byte ends the text, since strncpy adds no terminator when it copies all
    // four characters. For example, "abc0123x" gives "0123" and type 123, while "abcdoor" holds no
    // number and gives -1.
    char digits[kTypeLength + 1] = {};
    std::strncpy(digits, name + kTypeFirst, kTypeLength);
    int32_t type = -1;
    if (StrScanf(digits, "%d", &type) != 1)
        return -1;
    return type;
}

void CmnObjPlacer::Display()
{
    RslTable* table = FindModelTable();
    if (table == nullptr)
        return;
    // Input limits the selection by this count, so it cannot move down until a Display has found
    // the table.
    entryCount = int32_t(table->entryCount);
    for (int32_t i = 0; i < entryCount; ++i) {
        const char* name = table->GetItemName(i);
        GcDebugPrintAt(kNameColumn, i + kFirstRow, "%s", name != nullptr ? name : "");
    }
    GcDebugPrintAt(kMarkColumn, selected + kFirstRow, "*");
    GcDrawBox3D(kCubeColour, cursor.x, cursor.y + kCubeRise, cursor.z, kCubeEdge);
}

void CmnObjPlacer::Input()
{
    if (GcPad::IsTriggered(kPlaceButton, false)) {
        Vec3 eye{}, target{}, up{};
        GcGetCamera(&eye, &target, &up);
        // One press makes two placements, each with its own log line; scriptLine keeps the
        // cursor's when both spawn. The cursor moves only afterwards, so the object lands where
        // the cube was last drawn.
        Place(target, 0.0f);
        Place(cursor, 0.0f);
    }
    const float step = GcPad::IsHeld(kFastButton) ? kFastStep : kStep;
    cursor.x += PlacerAxis(kGcPadLeft, kGcPadRight) * step;
    cursor.y += PlacerAxis(kGcPadRightStickDown, kGcPadRightStickUp) * step;
    cursor.z += PlacerAxis(kGcPadDown, kGcPadUp) * step;
    if (GcPad::IsTriggered(kSelectUpButton, false) && selected > 0)
        --selected;
    if (GcPad::IsTriggered(kSelectDownButton, false) && selected < entryCount - 1)
        ++selected;
}

bool CmnObjPlacer::Place(const Vec3& position, float rotationY)
{
    RslTable* table = FindModelTable();
    ActorManager* manager = ActorManager::Instance();
    // The range is tested against the table as it is now, not against entryCount, which dates from
    // the last Display.
    if (table == nullptr || manager == nullptr || selected < 0 || selected >= int32_t(table->entryCount))
        return false;
    const int32_t type = TypeOfName(table->GetItemName(selected));
    // The table marks a free entry with object id -1: a name without a type places nothing.
    if (type < 0)
        return false;
    const int32_t entry =
        manager->AddStageCmnObj(type, position, {0.0f, rotationY, 0.0f}, 0, "NULL", nullptr, -1, 0);
    if (entry < 0)
        return false;
    // Setting the flag and running the update here spawns the object within this call, so the
    // actor lookup below can tell whether it worked.
    manager->cmnObjs[entry].spawnFlag = 1;
    manager->UpdateCmnObjs();
    if (manager->GetCmnObjActor(entry) == nullptr)
        return false;
    std::snprintf(scriptLine, sizeof scriptLine, "SetCmnObjInitDat( %d, %f, %f, %f, %f,  ePopTypeAlways, 1 );\n ",
                  type, double(position.x), double(position.y), double(position.z), double(rotationY));
    OsLogFormat("%s", scriptLine);
    return true;
}
