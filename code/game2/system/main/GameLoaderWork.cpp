/*
 * Forwards each of the loader's calls, on the loader's thread, straight to the model, motion or
 * sound-archive code; a bind is dropped when no binder is set.
 */
#include "game2/system/main/GameLoaderWork.h"

#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/main/SoundArchiveLoad.h"

void GameLoaderWork::BuildModel(Model* model)
{
    model->Build();
}

void GameLoaderWork::BindMotion(const MotionBindRequest& request)
{
    if (binder != nullptr)
        binder(request);
}

void GameLoaderWork::ConvertMotion(Motion* motion)
{
    motion->Convert();
}

void GameLoaderWork::StepSoundArchive()
{
    SoundArchiveLoad::Step();
}
