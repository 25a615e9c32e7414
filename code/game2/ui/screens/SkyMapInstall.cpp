// The sky map in the program: its world over the town model, the game camera, the stage, the sounds and the
// speed blur; the stage's display services that make, step and release it on the town stage (and tell the
// stage when the display covers it); and the controller the script commands drive.
#include <cstring>
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/camera/GameCamera.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/SkyMapLink.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"
#include "game2/ui/screens/SkyMap.h"
#include "game2/ui/screens/SkyMapInstall.h"
#include "game2/ui/screens/SkyMapMenu.h"
#include "game2/ui/screens/SkyMapWorld.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kSkyAlphaMode = 3;

// The display is looked up on every call and not kept, so a replaced hud is picked up at once. The
// result is null without an actor manager or when its hud is not a ScreenStatus, and callers have
// to check for that.
ScreenStatus* SkyDisplay()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

// The program's objects as the sky map reads them. Node handles index the nodes found in the town model
// since it was set; they are dropped with it.
class ProgramSkyMapWorld final : public SkyMapWorld {
public:
    void SetTownModel(Model* model) override
    {
        // Clearing the list ends every handle given out so far. Numbering starts again at 0, so a
        // handle kept across this call could later name a different node.
        town = model;
        nodes.clear();
    }
    int32_t FindNode(const char* name) override
    {
        ModelNode* node = town != nullptr ? town->FindNodeByName(name) : nullptr;
        // The -1 fails the range test in Node(), so passing it on to the setters below does
        // nothing.
        if (node == nullptr)
            return -1;
        // Each successful lookup adds an entry, even for a name found before. Two lookups of one
        // name after a reset give handles 0 and 1 for the same node.
        nodes.push_back(node);
        return int32_t(nodes.size()) - 1;
    }
    Vec3 NodePosition(int32_t node) override
    {
        ModelNode* n = Node(node);
        // The position is the translation column of the world matrix. An unknown handle gives the
        // origin, which a caller cannot tell from a node that really stands there.
        return n != nullptr ? Vec3{n->world.m[0][3], n->world.m[1][3], n->world.m[2][3]} : Vec3{};
    }
    bool CameraChildPosition(int32_t node, Vec3* position) override
    {
        ModelNode* n = Node(node);
        // An unknown handle starts the loop with a null child, so n is not dereferenced in the
        // body.
        for (ModelNode* child = n != nullptr ? n->firstChild : nullptr; child != nullptr; child = child->nextSibling) {
            // Only the first three characters are compared, and the first child that matches wins.
            // Children without a record have no name to test. The offset is a plain difference of
            // world positions and is not turned into the node's own axes.
            if (child->record == nullptr || std::strncmp(child->record->name, "CAM", 3) != 0)
                continue;
            // The child's place seen from its node.
            *position = {child->world.m[0][3] - n->world.m[0][3], child->world.m[1][3] - n->world.m[1][3],
                         child->world.m[2][3] - n->world.m[2][3]};
            return true;
        }
        // Without a match the caller's position is left as it was.
        return false;
    }
    void SetNodeColour(int32_t node, uint32_t rgba) override
    {
        // The colour is unpacked from the high byte down with shifts of 24, 16, 8 and 0, so
        // 0xFFCD12FF is stored as 255, 205, 18, 255.
        if (ModelNode* n = Node(node))
            for (int32_t i = 0; i < 4; ++i)
                n->colour[i] = uint8_t(rgba >> (24 - 8 * i));
    }
    void SetNodeVisible(int32_t node, bool visible) override
    {
        if (ModelNode* n = Node(node))
            ModelNode::SetVisible(n, visible, false, false);
    }
    void SetNodeAlpha(int32_t node, int32_t alpha) override
    {
        if (ModelNode* n = Node(node)) {
            // The value is clamped before it is narrowed to a byte. 300 becomes 255, where a bare
            // cast would wrap it to 44.
            n->alpha = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
            n->alphaEnable = 1;
            n->blendMode = kSkyAlphaMode;
        }
    }
    void SetNodeScale(int32_t node, float scale) override
    {
        if (ModelNode* n = Node(node))
            for (float& s : n->scale)
                s = scale;
    }

    void CameraToFixed(Vec3* eye, Vec3* target) override
    {
        // The view is copied out before the mode changes, so the caller gets the one the previous
        // mode left, whatever the switch does to it.
        GameCamera& camera = GameCamera::Instance();
        *eye = camera.eye;
        *target = camera.target;
        camera.SetMode(kCameraFixed, false);
    }
    void SetCameraFixedView(const Vec3& eye, const Vec3& target) override
    {
        GameCamera& camera = GameCamera::Instance();
        camera.SetFixedEye(eye);
        camera.SetFixedTarget(target);
    }

    void SetSkyMode(bool on) override
    {
        // Only the one flag bit is set or cleared, so the stage's other flags survive both ways.
        if (StageManager* manager = StageManager::Instance()) {
            if (on)
                manager->flags |= StageManager::kFlagPassesSuppressed;
            else
                manager->flags &= ~StageManager::kFlagPassesSuppressed;
        }
    }
    // The seven values: fog start, end, type, and the colour's alpha, red, green and blue.
    void GetFog(int32_t (&values)[7]) override
    {
        uint32_t type = 0, rgba = 0;
        float start = 0.0f, end = 0.0f;
        GcGetFog(&type, &start, &end, &rgba);
        // The distances are cut to whole numbers here, so fog that is saved and put back loses any
        // fraction. The colour is split by byte: 0x11223344 gives alpha 68, red 17, green 34 and
        // blue 51.
        values[0] = int32_t(start);
        values[1] = int32_t(end);
        values[2] = int32_t(type);
        values[3] = int32_t(rgba & 0xFF);
        values[4] = int32_t(rgba >> 24);
        values[5] = int32_t(rgba >> 16 & 0xFF);
        values[6] = int32_t(rgba >> 8 & 0xFF);
    }
    void SetFog(const int32_t (&values)[7]) override
    {
        // This reverses the packing of GetFog. Each part is masked to eight bits so that an
        // out-of-range value cannot spill into its neighbour.
        const uint32_t rgba = uint32_t(values[4] & 0xFF) << 24 | uint32_t(values[5] & 0xFF) << 16 |
                              uint32_t(values[6] & 0xFF) << 8 | uint32_t(values[3] & 0xFF);
        GcSetFog(uint32_t(values[2]), float(values[0]), float(values[1]), rgba);
        GcApplyFog();
    }
    void RequestAreas(const Vec3& eye, const Vec3& target) override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->stage.SetViewOverride(true, eye, target);
    }
    int32_t LoadedAreaCount() override
    {
        StageManager* manager = StageManager::Instance();
        // Without a stage manager the count is 0, which a wait for loaded areas reads as nothing
        // loaded yet.
        return manager != nullptr ? manager->stage.CountLoadedAreas() : 0;
    }
    void ClearAreaRequest() override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->stage.SetViewOverride(false, Vec3{}, Vec3{});
    }
    void ClearActorHitRecords() override
    {
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
            actor->ClearContacts();
    }
    void CloseDisplay() override
    {
        if (ScreenStatus* display = SkyDisplay())
            display->SetAllElementsShown(0, -1);
    }

    uint32_t PlaySound(int32_t sound, int32_t category) override { return PlayGameSound(sound, category); }
    void StopSound(uint32_t handle) override { StopGameSound(handle); }
    bool SoundPlaying(uint32_t handle) override { return IsGameSoundPlaying(handle); }
    void SetSoundVolume(uint32_t handle, float volume) override
    {
        // Handle 0 means no sound; it is what the sky map's sound handles hold before anything is
        // played.
        if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
            slots->SetVolume(handle, 0, volume);
    }
    void StopStageMusic() override { StopStageBgm(0); }

    void CreateBlur() override
    {
        // A blur that is still alive is kept, so repeated calls do not stack up tasks.
        if (!blur.IsValid())
            blur = TaskHandle(SpeedBlur::Create());
    }
    void StartBlur(float intensity, float fade) override
    {
        // The cast relies on CreateBlur being the one place that fills this handle, and it fills
        // it with a SpeedBlur.
        if (blur.IsValid())
            static_cast<SpeedBlur*>(blur.task)->Start(intensity, fade, 1);
    }
    void SetBlurIntensity(float intensity) override
    {
        if (blur.IsValid())
            static_cast<SpeedBlur*>(blur.task)->strength = intensity;
    }
    void KillBlur() override
    {
        if (blur.IsValid())
            blur.task->Kill();
        // The handle is emptied even if the task had already gone, so the next CreateBlur makes a
        // new one.
        blur = TaskHandle();
    }

    bool EventBit(int32_t bit) override { return EventBits::Check(bit); }

private:
    ModelNode* Node(int32_t node) const
    {
        // This one range test covers both the -1 of a failed lookup and handles beyond the end of
        // a cleared list.
        return node >= 0 && size_t(node) < nodes.size() ? nodes[size_t(node)] : nullptr;
    }

    // The model is borrowed, and the node pointers below belong to it. They are usable only while
    // that model lives, so the town must be set again when it changes.
    Model* town = nullptr;
    std::vector<ModelNode*> nodes;
    TaskHandle blur;
};

ProgramSkyMapWorld g_programSkyMapWorld;
// Null selects the program's own world. The pointer is not owned.
SkyMapWorld* g_skyMapWorldOverride = nullptr;

// The script commands' view of the town's sky map.
class ProgramSkyMapLink final : public SkyMapLink {
public:
    // Without a sky map the answers are the resting ones: state 0, the same value as kIdle,
    // destination 0 and not moving.
    int32_t State() override { return skyMap != nullptr ? skyMap->state : 0; }
    void Enter(int32_t destination) override
    {
        // The result of Open is not passed on, so a refused entry shows only in the state staying
        // as it was.
        if (skyMap != nullptr)
            skyMap->Open(destination);
    }
    int32_t SelectedDestination() override { return skyMap != nullptr ? skyMap->destination : 0; }
    bool MovingToSelection() override { return skyMap != nullptr && skyMap->moving != 0; }
    void Leave(const Vec3& eye, const Vec3& target) override
    {
        if (skyMap != nullptr)
            skyMap->StartDescent(eye, target);
    }

    // CreateSkyMap sets this and DestroySkyMap clears it. The link itself is static and outlives
    // each map.
    SkyMap* skyMap = nullptr;
};

ProgramSkyMapLink g_skyMapLink;

// The display's share of the stage: the town's sky map and whether a full-screen element covers the stage.
class ProgramStageHud final : public StageHudServices {
public:
    void CreateSkyMap(Model* stageModel) override
    {
        // A second call keeps the existing map and its model; the new model is ignored until the
        // map has been destroyed.
        if (skyMap != nullptr)
            return;
        skyMap = new SkyMap();
        town = stageModel;
        skyMap->Init(stageModel);
        // The link is pointed at the map after Init, so script commands cannot reach a map that
        // has not been set up.
        g_skyMapLink.skyMap = skyMap;
        SetSkyMapLink(&g_skyMapLink);
    }
    void DestroySkyMap() override
    {
        if (skyMap == nullptr)
            return;
        // Release has to come before the delete, because the menu it kills points back to this map
        // and writes to it in OnKill.
        skyMap->Release();
        delete skyMap;
        skyMap = nullptr;
        town = nullptr;
        // The static link must lose its pointer too, or a later query through it would read the
        // deleted map.
        g_skyMapLink.skyMap = nullptr;
        SetSkyMapLink(nullptr);
    }
    void UpdateSkyMap() override
    {
        if (skyMap != nullptr)
            skyMap->Update();
    }
    void DrawSkyMapModel() override
    {
        if (skyMap != nullptr && town != nullptr)
            town->Draw(false, false, nullptr);
    }
    // The display is locked, or its mission result shows full screen (presenting, past its opening).
    bool CoversStage() override
    {
        ScreenStatus* display = SkyDisplay();
        if (display == nullptr)
            return false;
        // A locked display covers the stage whatever its mission result is doing, so this is
        // tested first.
        if (display->IsLocked())
            return true;
        const MissionResult* result = display->HeldMissionResult();
        return result != nullptr && result->phase == 6 && result->state > 3;
    }

private:
    SkyMap* skyMap = nullptr;
    Model* town = nullptr;
};

ProgramStageHud g_programStageHud;

} // namespace

SkyMapWorld& CurrentSkyMapWorld()
{
    // The choice is made on each call, so an override works from the next call on. Node handles
    // belong to the world that gave them and mean nothing in another.
    return g_skyMapWorldOverride != nullptr ? *g_skyMapWorldOverride : g_programSkyMapWorld;
}

void SetSkyMapWorld(SkyMapWorld* world)
{
    // Passing null goes back to the program's world. Any other world must outlive its use here.
    g_skyMapWorldOverride = world;
}

void InstallSkyMap()
{
    // This only registers the services. No map exists until the stage calls CreateSkyMap.
    SetStageHud(&g_programStageHud);
    SetSkyMapLinkOwned(true);
}
