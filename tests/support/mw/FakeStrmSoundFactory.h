/*
 * The factory reports how large a record must be and builds a sound inside the record it is
 * handed; on shutdown the sound gives itself back to the home it was built with. Set-up and
 * preparation leave the sound untouched, keep the latest arguments and return the configured
 * result.
 */
#pragma once
// Stream sounds for the archive player's tests: records hold a sound with a basic player of its own and
// room for its file stream; set-up and preparation answer what the test says and record what they got.
#include <cstdint>
#include <new>

#include "mw/snd/SoundInstanceHome.h"
#include "mw/snd/StrmSoundFactory.h"
#include "support/mw/FakeSound.h"

class FakeStrmSound : public FakeSound {
public:
    FakeStrmSound(mw::snd::SoundInstanceHome* home, int32_t priority, int32_t ambient)
        : FakeSound(priority, ambient), home(home)
    {
    }
    void Shutdown() override
    {
        FakeSound::Shutdown();
        // Must stay last: the home may end the sound's life or reuse its record here, so no member
        // may be touched afterwards.
        home->Free(this);
    }

    mw::snd::SoundInstanceHome* home;
    alignas(8) unsigned char streamArea[512];
};

class FakeStrmSoundFactory : public mw::snd::StrmSoundFactory {
public:
    uint32_t GetInstanceSize() const override { return sizeof(FakeStrmSound); }
    mw::snd::BasicSound* Construct(
        void* record, mw::snd::SoundInstanceHome* home, int32_t priority, int32_t ambientPriority) override
    {
        // The record must be aligned for FakeStrmSound and hold GetInstanceSize bytes. Nothing is
        // allocated, so the sound must never be deleted.
        return new (record) FakeStrmSound(home, priority, ambientPriority);
    }
    void SetupBufferPool(void* buffer, uint32_t size, int32_t count) override
    {
        poolBuffer = buffer;
        poolSize = size;
        blockCount = count;
    }
    // Tells a pool that was shut down (-1) from one never set up (0).
    void ShutdownBufferPool() override { blockCount = -1; }
    int32_t Setup(mw::snd::BasicSound*, int32_t channelCount, uint16_t allocTrackFlag) override
    {
        lastChannelCount = channelCount;
        lastTrackFlag = allocTrackFlag;
        return setupResult;
    }
    void* GetFileStreamArea(mw::snd::BasicSound* sound, uint32_t* size) override
    {
        *size = sizeof FakeStrmSound::streamArea;
        // The cast is unchecked, so the sound must come from Construct.
        return static_cast<FakeStrmSound*>(sound)->streamArea;
    }
    bool Prepare(mw::snd::BasicSound*, int32_t offsetType, int32_t offset, mw::ut::FileStream* stream) override
    {
        lastOffsetType = offsetType;
        lastOffset = offset;
        if (stream != nullptr) {
            stream->Close();
            // Destroyed in place, not deleted, because the stream lives in storage such as
            // streamArea. This happens even when prepares is false, so the caller must not use the
            // stream again.
            stream->~FileStream();
        }
        return prepares;
    }

    int32_t setupResult = kSetupSuccess;
    bool prepares = true;
    void* poolBuffer = nullptr;
    uint32_t poolSize = 0;
    int32_t blockCount = 0;
    int32_t lastChannelCount = 0;
    uint16_t lastTrackFlag = 0;
    int32_t lastOffsetType = -1;
    int32_t lastOffset = -1;
};
