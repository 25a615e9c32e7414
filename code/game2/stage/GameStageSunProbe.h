#pragma once
// The sun's probes over the graphics library: two 1 x 1 screen targets of copy format 6 (8-bit r, g, b, a),
// filled by an unblurred frame copy of the 640 x 480 screen's unit under the given position (on a frame
// larger than the screen, the unit's pixels, of which the read takes the top left one), and read back
// through a locked copy that the render loop fills before the lock returns. Main thread only.
#include "game2/stage/StageSunProbe.h"
#include "libsrc2/ravav/render/GcTexture.h"

class GameStageSunProbe final : public StageSunProbe {
public:
    ~GameStageSunProbe();

    bool CreateTextures() override;
    void ReleaseTextures() override;
    void CopyPixel(int32_t index, float x, float y) override;
    void ReadPixel(int32_t index, uint8_t (&rgba)[4]) override;

    // Whether the textures exist (tests).
    bool HasTextures() const { return made_; }

private:
    void FreeTextures();

    GcTexture textures_[2];
    bool made_ = false;
    int32_t holders_ = 0;
};

// Installs the game's sun probe for the suns the stage manager makes (the program's set-up).
void InstallGameStageSunProbe();
