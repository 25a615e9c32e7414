/*
 * Answers the camera-cut code's questions by reading the current mini-demo, the cut-scene task and
 * the player afresh on each call. The single instance has no fields, so nothing needs updating per
 * frame; it is reached through the pointer that InstallCameraCutScene hands over. The two scene
 * queries leave their out parameters unwritten when they return false.
 */
#include "game2/demo/CameraCutSceneOfPlay.h"

#include "game2/demo/MiniDemo.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/CameraCutRules.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoCamera.h"

namespace {

// The data kind of the cut-scenes whose cameras follow the per-scene rows.
constexpr int32_t kSpecialDataKind = 9;

class CameraCutSceneOfPlay final : public CameraCutScene {
public:
    bool RunningMiniDemo(int32_t& stage, int32_t& index, int32_t& elapsed) override
    {
        MiniDemo* demo = MiniDemo::Current();
        if (demo == nullptr || !MiniDemo::IsRunning())
            return false;
        StageManagerLink* manager = DaRidiziVude::stageManager;
        // A missing stage manager does not fail the query: the mini-demo is still reported, with
        // stage -1.
        stage = manager != nullptr ? manager->StageId() : -1;
        index = demo->motionIndex;
        elapsed = demo->GetElementTime();
        return true;
    }

    bool RunningSpecialCutScene(int32_t& number, int32_t& elapsed) override
    {
        DemoLink* demo = DaRidiziVude::demo;
        if (demo == nullptr || Demo::Current() == nullptr || demo->DataKind() != kSpecialDataKind)
            return false;
        number = Demo::currentDemoNumber;
        const auto* camera = dynamic_cast<const DemoCamera*>(Demo::FindObject(kDemoCamera));
        // Without a camera object or its animation the cut-scene still counts as running, at frame
        // 0. Both range tests must hold before the cast: 12.75 gives 12, while -0.5, 2.0e9 or a
        // NaN gives -1.
        const float frame = camera != nullptr && camera->animation != nullptr ? camera->animation->frame : 0.0f;
        // Whole hundredths; a frame outside the int range is no time any row names.
        elapsed = frame >= 0.0f && frame < 2.0e9f ? int32_t(frame) : -1;
        return true;
    }

    bool PlayerMarkSet() override
    {
        const ActorManager* manager = ActorManager::Instance();
        const auto* player = manager != nullptr ? dynamic_cast<const Player*>(manager->player) : nullptr;
        return player != nullptr && player->cameraCutMark != 0;
    }
};

CameraCutSceneOfPlay scenes;

} // namespace

void InstallCameraCutScene()
{
    SetCameraCutScene(&scenes);
}
