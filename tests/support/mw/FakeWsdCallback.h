#pragma once
// A wave sound provider with one wave sound: its info, its first note and its wave as the test sets them;
// it can refuse, and records what it was asked for.
#include <cstdint>

#include "mw/snd/WsdPlayer.h"

class FakeWsdCallback : public mw::snd::WsdCallback {
public:
    bool GetWaveSoundData(mw::snd::WaveSoundInfo* outInfo, mw::snd::WaveSoundNoteInfo* outNote,
        mw::snd::WaveData* outWave, const void* data, int32_t index, int32_t noteIndex,
        uintptr_t callbackData) const override
    {
        ++asked;
        lastData = data;
        lastIndex = index;
        lastNote = noteIndex;
        lastCallbackData = callbackData;
        if (!gives)
            return false;
        *outInfo = info;
        *outNote = note;
        *outWave = wave;
        return true;
    }

    bool gives = true;
    mw::snd::WaveSoundInfo info;
    mw::snd::WaveSoundNoteInfo note;
    mw::snd::WaveData wave;
    mutable int asked = 0;
    mutable const void* lastData = nullptr;
    mutable int32_t lastIndex = -1;
    mutable int32_t lastNote = -1;
    mutable uintptr_t lastCallbackData = 0;
};
