#pragma once
// Services kept beside the model set-up: the break-part data the break-apart pieces need, the model
// switches, the user-name text, the player's mode requests and the stage query behind a model's stand
// height. The model's wrappers around its bone effect manager are Model members (Model.h). Main thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

struct GcHitRecord;

namespace BreakPartData {

// Drops any earlier table reference and collider list, makes a new collider list of five, and points the
// global break-part reference at "breakPartData_quietElm" of the data pack.
void Load();
void Release();

} // namespace BreakPartData

struct ModelSwitches {
    static uint8_t set;
    static uint8_t switches[3];

    static void Clear() { set = 0; }
    // Unless already set: all three switches on.
    static void SetDefaults();
};

// The global user-name text: "NoName" until SetDefaultUserName.
extern char UserNameText[32];
// The name SetDefaultUserName copies, set by whoever knows the player's name; null copies nothing.
extern const char* DefaultUserName;
void SetDefaultUserName();

// The player's pending mode request. Mode 1 wins over 2, and both over 3; only mode 3 carries a value.
struct PlayerModeState {
    uint8_t stateA;    // either state field of the player lets requests in
    uint8_t stateB;
    int32_t requestMode;
    int32_t pendingValue;
    uint8_t pendingFlag;
};
void PlayerModeRequest(PlayerModeState& player, int32_t value, int32_t mode, bool force);

// The stage collision's segment query that keeps the nearest hit's record; false without a hit or stage.
class StageSegmentQuery {
public:
    virtual bool SegmentHitRecord(GcHitRecord& out, const Vec4& from, const Vec4& to) = 0;

protected:
    ~StageSegmentQuery() = default;
};
// The installed query, or null (every probe misses).
StageSegmentQuery* GetStageSegmentQuery();
void SetStageSegmentQuery(StageSegmentQuery* query);
