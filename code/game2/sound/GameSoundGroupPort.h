#pragma once
// The game flow's sound-group loading over the game's sound layer: the flow's "arm the reload" is the
// layer's commit of the releases made so far (the heap pops back and the later groups load again).
#include "game2/sound/GameSound.h"
#include "game2/system/flow/SoundGroupPort.h"

class GameSoundGroupPort final : public SoundGroupPort {
public:
    explicit GameSoundGroupPort(GameSound& sound) : sound(sound) {}

    bool IsLoadIdle() override { return sound.IsLoadIdle(); }
    bool IsLoadBusy() override { return sound.IsLoadBusy(); }
    bool RequestLoadGroup(int32_t group, bool exclusive) override { return sound.RequestLoadGroup(group, exclusive); }
    void ReleaseGroup(int32_t group) override { sound.ReleaseGroup(group); }
    void ArmReload() override { sound.CommitGroupRelease(); }

private:
    GameSound& sound;
};
