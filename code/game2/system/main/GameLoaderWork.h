#pragma once
// The game's work for the background loader thread: model builds, motion conversions and the sound
// archive's step of the sound start-up. Motion binds go to the binder the motion-binding code installs;
// nothing queues a bind before it exists.
#include "game2/system/loader/BgLoader.h"

using MotionBinder = void (*)(const MotionBindRequest& request);

class GameLoaderWork final : public BgLoaderWork {
public:
    void BuildModel(Model* model) override;
    void BindMotion(const MotionBindRequest& request) override;
    void ConvertMotion(Motion* motion) override;
    void StepSoundArchive() override;

    // Set before the loader starts.
    MotionBinder binder = nullptr;
};
