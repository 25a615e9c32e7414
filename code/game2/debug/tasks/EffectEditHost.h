#pragma once
// The developer task that hosts the effect editor: loads the texture list "TOVE/TEXTURE.RSL" into a buffer
// registered as texture memory, hands it to the editor's pickers and switches the editor on. From then on
// pad record 25 pressed switches the editor off and on. While on, the editor runs every frame and the frame
// clears to its background colour; while off, and once the task is killed, the frame clears to the game's
// defaults (transparent black, far depth). The editor keeps its files in "EFFEDIT" of the current folder.
//
// States: 0 make the file, 1 open it and start the read, 2 wait for the read, 3 run. A list that is not on
// the disc, cannot be read or is no resource list is reported on the error output and the task ends itself.
// Kill gives back everything: the editor with its textures, the file, and the buffer (unregistered and
// freed once the frames that may still draw from it are past). Main thread only.
#include <cstdint>

#include "game2/debug/tasks/DevListLoad.h"
#include "game2/system/task/Task.h"

class EffectEditor;

class EffectEdit : public Task {
public:
    static constexpr int32_t kClassIndex = 5;
    static constexpr const char* kListPath = "TOVE/TEXTURE.RSL";
    static constexpr const char* kToolFolder = ".";
    static constexpr int32_t kToggleButton = 25;

    // The load's phases (0-2), then the editor's run.
    enum State : int32_t { kMakeFile = DevListLoad::kMakeFile, kRunning = DevListLoad::kDone };

    EffectEdit();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t state = kMakeFile;
    DevListLoad list;
    EffectEditor* editor = nullptr;
    int32_t on = 0;

private:
    void StartEditor();
};

Task* CreateEffectEdit();
