/*
 * Runs the stage gimmicks from one sorted list, whose head is a plain node and not a StageObject.
 * The factory picks a maker by the current stage index, the object links itself in on
 * construction, the walks call it once per pass, and the teardown empties the list and clears the
 * two global pointers.
 */
#include "game2/stage/StageObject.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"

StageObject* CurrentStageGimmick = nullptr;
StageSpecialState* CurrentStageSpecialState = nullptr;

namespace {

// The stage indexes whose row of the stage table has a gimmick class; every other row has none.
constexpr int32_t kFirstGimmickStage = 13;
constexpr int32_t kLastGimmickStage = 73;
constexpr int32_t kGimmickStages[] = {13, 14, 16, 23, 25, 26, 27, 29, 30, 37, 38, 39, 40,
                                      41, 42, 47, 53, 54, 61, 62, 64, 65, 67, 70, 72, 73};

// One slot for each index from 13 to 73, so stage 62 uses slot 49. HasGimmickClass is tested
// before every access and keeps other indexes out of the array.
StageGimmickMaker g_makers[kLastGimmickStage - kFirstGimmickStage + 1] = {};

bool HasGimmickClass(int32_t stageIndex)
{
    for (int32_t index : kGimmickStages)
        if (index == stageIndex)
            return true;
    return false;
}

// The next object is read before the call, so an object may delete itself from inside it.
template <typename Call>
void Walk(Call call)
{
    // The walk starts behind the head. As the next pointer is already held, an object must not
    // delete its successor from inside the call.
    GcNode* node = StageObjectList().Next();
    while (node != nullptr) {
        GcNode* following = node->Next();
        call(static_cast<StageObject*>(node));
        node = following;
    }
}

} // namespace

StageObject::StageObject() { LinkSorted(&StageObjectList(), kPriority); }

GcNode& StageObjectList()
{
    static GcNode head;
    return head;
}

void UpdateStageObjects() { Walk([](StageObject* o) { o->Update(); }); }
void DrawStageObjects() { Walk([](StageObject* o) { o->Draw(); }); }
void DrawStageObjectsLate() { Walk([](StageObject* o) { o->DrawLate(); }); }
void UpdateStageObjectsLeaving() { Walk([](StageObject* o) { o->UpdateLeaving(); }); }

void TeardownStageObjects()
{
    // The head is read afresh on each pass, so the loop ends only because deleting an object also
    // unlinks it.
    while (GcNode* node = StageObjectList().Next()) {
        auto* object = static_cast<StageObject*>(node);
        object->Term();
        delete object;
    }
    CurrentStageGimmick = nullptr;
    CurrentStageSpecialState = nullptr;
}

bool SetStageGimmickMaker(int32_t stageIndex, StageGimmickMaker maker)
{
    if (!HasGimmickClass(stageIndex))
        return false;
    g_makers[stageIndex - kFirstGimmickStage] = maker;
    return true;
}

bool HasStageGimmickMaker(int32_t stageIndex)
{
    return HasGimmickClass(stageIndex) && g_makers[stageIndex - kFirstGimmickStage] != nullptr;
}

StageObject* CreateStageSpecialObject()
{
    StageManagerLink* manager = DaRidiziVude::stageManager;
    const int32_t stageIndex = manager != nullptr ? manager->StageId() : -1;
    // The index -1, used when there is no manager, fails this test, so nothing is made.
    if (HasGimmickClass(stageIndex))
        if (StageGimmickMaker make = g_makers[stageIndex - kFirstGimmickStage])
            CurrentStageGimmick = make();
    if (CurrentStageGimmick != nullptr)
        CurrentStageGimmick->Init();
    return CurrentStageGimmick;
}
