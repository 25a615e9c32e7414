#pragma once
// A part's sound in a mini-demo. The loader makes one per part at part 0; each starts only in its own part
// and, once done, leaves the list only in its own part (a finished sound of another part stays).
#include "game2/demo/MiniDemoElement.h"

class MiniDemoSoundElement final : public MiniDemoElement {
public:
    MiniDemoSoundElement(GcNode* head, MiniDemoScene& scene, int32_t soundId, int32_t partIndex, bool startPaused);

    bool Start(float time) override;
    void Stop() override;
    // Ready once prepared; a sound of another part than the playing one never holds a part's start back.
    bool IsReady() override;
    bool Update() override;

    int32_t soundId;
    int32_t handle = -1;
    uint8_t startPaused;
    int32_t partIndex;

private:
    bool OwnPartPlays() const;
};
