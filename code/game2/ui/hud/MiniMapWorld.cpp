/*
 * Answers the mini map's questions about the running game from the program's live objects. Single
 * values come straight from the player, camera, stage, event bits and settings, with a neutral
 * answer where a looked-up object is absent. Actors and event areas are walked in their own lists,
 * copied one by one into small records and handed to the caller's visitor, which does the
 * filtering by floor and kind. The map reaches all this through one replaceable world object, so
 * another source can stand in for the game.
 */
#include "game2/ui/hud/MiniMapWorld.h"

#include <cstring>

#include "engine/app/Settings.h"
#include "game2/actor/Actor.h"
#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorListLink.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

constexpr uint32_t kMapBit = 1u << 31;

// Null when there is no manager, no player, or the object in the player's slot is of another
// class.
Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// The program's objects as the map reads them, looked up afresh on every call.
class ProgramMiniMapWorld final : public MiniMapWorld {
public:
    Vec3 PlayerPosition() override { return ThePlayer() != nullptr ? ThePlayer()->position : Vec3{}; }
    float PlayerYaw() override { return ThePlayer() != nullptr ? ThePlayer()->Yaw() : 0.0f; }
    int32_t PlayerControlState() override { return ThePlayer() != nullptr ? ThePlayer()->Mode() : -1; }
    int32_t PlayerCharacter() override { return Actor::PlayerCharacter(); }
    void CameraView(Vec3* eye, Vec3* target) override
    {
        const GameCamera& camera = GameCamera::Instance();
        *eye = camera.eye;
        *target = camera.target;
    }
    int32_t StageIndex() override
    {
        // The -1 matches no real stage, so the quick move's stage test fails without a manager.
        return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
    }
    float FrameDelta() override { return GameFrame.framesAsFloat; }
    // Bits read as clear while no main task exists, which keeps icon kinds 12 to 15 off the map.
    bool EventBit(int32_t bit) override { return MainTask::current != nullptr && EventBits::Check(bit); }
    // The display's copy of the option while a display exists, else the settings'.
    bool MiniMapOption() override
    {
        const ActorManager* manager = ActorManager::Instance();
        if (const auto* display = manager != nullptr ? dynamic_cast<const ScreenStatus*>(manager->hud) : nullptr)
            return display->miniMapOption != 0;
        const Settings* settings = Settings::Instance();
        // Counts as on when there are no settings to ask.
        return settings == nullptr || settings->MiniMap();
    }
    void ForEachActor(void (*visit)(const MiniMapActor&, void*), void* context) override
    {
        if (ActorPortSet.actorList == nullptr)
            return;
        // The list passes its callback a single pointer, so the visitor and its context travel
        // together in this local, which lives until the walk returns.
        struct Walk {
            void (*visit)(const MiniMapActor&, void*);
            void* context;
        } walk{visit, context};
        ActorPortSet.actorList->ForEach(
            [](ManagedActor* actor, void* w) {
                auto* actorOf = dynamic_cast<Actor*>(actor);
                if (actorOf == nullptr)
                    return;
                // The record lasts for one visit only; a visitor must copy what it keeps, as
                // AddIcon does with the position.
                MiniMapActor entry;
                entry.kind = actorOf->Kind();
                entry.commonType = actorOf->typeId;
                entry.onMap = (actorOf->flags & kMapBit) != 0;
                entry.position = actorOf->Position();
                entry.yaw = actorOf->Rotation().y;
                entry.lifeState = actorOf->LifeState();
                auto* walk = static_cast<Walk*>(w);
                walk->visit(entry, walk->context);
            },
            &walk);
    }
    // An area shows while it belongs to the stage that is loaded (an area of another stage stays in the list
    // and does nothing) and has a marker: the invisible trigger kinds 1 and 2 have none. Its visible byte
    // switches it off for the map as it does for the markers.
    void ForEachArea(void (*visit)(const MiniMapArea&, void*), void* context) override
    {
        const auto* stage = dynamic_cast<const StageManager*>(DaRidiziVude::stageManager);
        // The next link is read after the visit, so a visitor must not remove the area it is
        // given. The cast is unchecked: this list may hold only EventAreaCircle nodes.
        for (GcNode* node = EventAreaCircleList().Next(); node != nullptr; node = node->Next()) {
            const auto* circle = static_cast<const EventAreaCircle*>(node);
            MiniMapArea area;
            area.markerType = circle->markerType;
            // With no stage every area reads as not shown. The compare stops at the field's size,
            // so a name that fills it without a terminator still works.
            area.shown = stage != nullptr &&
                         std::strncmp(circle->stageName, stage->currentName, sizeof circle->stageName) == 0 &&
                         circle->kind != 1 && circle->kind != 2;
            area.disabled = circle->visible == 0;
            area.position = circle->position;
            visit(area, context);
        }
    }
};

ProgramMiniMapWorld g_programWorld;
MiniMapWorld* g_world = nullptr;

} // namespace

MiniMapWorld& CurrentMiniMapWorld()
{
    return g_world != nullptr ? *g_world : g_programWorld;
}

// The world is not owned and must outlive its use here; null brings back the program's own.
void SetMiniMapWorld(MiniMapWorld* world)
{
    g_world = world;
}
