#pragma once
// An instance manager that records what its sounds ask of it; Free does not destroy the sound.
#include <vector>

#include "mw/snd/SoundInstanceHome.h"

class FakeSoundInstanceHome : public mw::snd::SoundInstanceHome {
public:
    void Free(mw::snd::BasicSound* sound) override { freed.push_back(sound); }
    void UpdatePriority(mw::snd::BasicSound* sound) override { repositioned.push_back(sound); }

    std::vector<mw::snd::BasicSound*> freed;
    std::vector<mw::snd::BasicSound*> repositioned;
};
