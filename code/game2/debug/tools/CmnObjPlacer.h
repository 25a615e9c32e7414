#pragma once
// A developer tool that places common objects by hand: it lists the models of the stage's "CMNMODEL" table
// on the debug text grid, moves a cursor (drawn as a red cube) with the pad, and places the selected model's
// common object through the actor manager, at the camera's target and at the cursor. For each placement
// that spawned it produces the script line that would place the same object from stage data, kept in
// scriptLine and sent to the system log. Nothing in play makes one. Main thread only.
//
// Pad (logical ids of the pad layer): A places; d-pad left/right move the cursor along x, d-pad down/up
// along z, right stick down/up along y, 2.5 a frame or 10 while the right shoulder is held; X and Y move the
// selection up and down.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class RslTable;

class CmnObjPlacer {
public:
    static constexpr float kStep = 2.5f;
    static constexpr float kFastStep = 10.0f;
    static constexpr float kCubeEdge = 20.0f;
    static constexpr uint32_t kCubeColour = 0xFF0000FFu;

    // The "CMNMODEL" table of the stage manager's resources, searched depth first; null without one.
    static RslTable* FindModelTable();
    // The common-object type a model name gives: its fourth to seventh characters read as a decimal number,
    // -1 when they hold none.
    static int32_t TypeOfName(const char* name);

    // Each frame: the entry list with the selection mark, and the cursor cube. Nothing without the table.
    void Display();
    // Each frame: placing, moving the cursor and the selection.
    void Input();
    // Registers the selected entry's object at position, turned by rotationY about the vertical, and has
    // the actor manager spawn it at once; true when it spawned (the script line is then made). A name that
    // gives no type places nothing.
    bool Place(const Vec3& position, float rotationY);

    int32_t selected = 0;
    int32_t entryCount = 0;
    Vec3 cursor{};
    // The script line of the last placement that spawned; empty before one.
    char scriptLine[160] = {};
};
