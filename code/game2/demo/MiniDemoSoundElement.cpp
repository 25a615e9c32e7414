/*
 * Plays one sound of a mini-demo as a small state machine. Update prepares the handle in state 0
 * and reaches 1 once it is prepared; Start then goes to 2 (playing) or 4 (paused), and a finished
 * or stopped sound passes through 3 to 5. Starting and leaving the list both depend on which part
 * the current demo plays.
 */
#include "game2/demo/MiniDemoSoundElement.h"

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoScene.h"

MiniDemoSoundElement::MiniDemoSoundElement(GcNode* head, MiniDemoScene& scene, int32_t soundId, int32_t partIndex,
                                           bool startPaused)
    : MiniDemoElement(head, kMiniDemoSound, scene), soundId(soundId), startPaused(startPaused ? 1 : 0),
      partIndex(partIndex)
{
}

bool MiniDemoSoundElement::OwnPartPlays() const
{
    const MiniDemo* demo = MiniDemo::Current();
    return demo != nullptr && demo->part == partIndex;
}

bool MiniDemoSoundElement::IsReady() { return state == 1 || (state != 0 && !OwnPartPlays()); }

bool MiniDemoSoundElement::Start(float)
{
    if (!OwnPartPlays())
        return false;
    // A paused start leaves the prepared handle unstarted: Update makes the first StartSound when
    // it finds paused at 0 in state 4.
    if (startPaused != 0) {
        state = 4;
    } else {
        scene.StartSound(handle);
        state = 2;
    }
    return true;
}

void MiniDemoSoundElement::Stop()
{
    if (state == 5)
        return;
    scene.StopSound(handle, 200);
    state = 3;
}

bool MiniDemoSoundElement::Update()
{
    switch (state) {
    case 0:
        if (!scene.SoundValid(handle))
            handle = scene.PrepareSound(soundId);
        if (scene.SoundPrepared(handle))
            state = 1;
        return true;
    case 2:
        if (!scene.SoundValid(handle)) {
            state = 3;
        } else if (paused != 0) {
            state = 4;
            scene.PauseSound(handle, true);
        }
        return true;
    case 4:
        if (paused == 0) {
            state = 2;
            // Clearing the flag makes later resumes take the other branch, which unpauses the
            // running sound instead of starting it again.
            if (startPaused != 0) {
                startPaused = 0;
                scene.StartSound(handle);
            } else {
                scene.PauseSound(handle, false);
            }
        }
        return true;
    case 3:
        state = 5;
        return !OwnPartPlays();
    case 5:
        return !OwnPartPlays();
    default:
        return true;
    }
}
