#pragma once
// A sequence player as its tracks see it: sixteen local and sixteen global variables (all -1), sixteen
// track slots the test fills, and a note-on callback that records every request and, when a channel
// maker is set, starts a channel with the request's callback.
#include <cstdint>
#include <functional>
#include <vector>

#include "mw/snd/Channel.h"
#include "mw/snd/SeqTrack.h"
#include "mw/snd/SeqTrackPlayer.h"

class FakeSeqTrackPlayer : public mw::snd::SeqTrackPlayer {
public:
    FakeSeqTrackPlayer()
    {
        for (int16_t& v : locals)
            v = -1;
        for (int16_t& v : globals)
            v = -1;
    }

    SeqParams& GetSeqParams() override { return seq; }
    const ChannelParams& GetChannelParams() const override { return channelParams; }
    int16_t* GetVariablePtr(int32_t varNo) override
    {
        if (varNo >= 0 && varNo < 16)
            return &locals[varNo];
        if (varNo >= 16 && varNo < 32)
            return &globals[varNo - 16];
        return nullptr;
    }
    mw::snd::SeqTrack* GetPlayerTrack(int32_t trackNo) override
    {
        return trackNo >= 0 && trackNo < 16 ? tracks[trackNo] : nullptr;
    }
    mw::snd::Channel* NoteOn(int32_t bankNo, const mw::snd::NoteOnInfo& info) override
    {
        notes.push_back(info);
        banks.push_back(bankNo);
        return makeChannel ? makeChannel(info) : nullptr;
    }
    void ChannelDropped(mw::snd::Channel* channel) override { dropped.push_back(channel); }

    SeqParams seq;
    ChannelParams channelParams;
    int16_t locals[16];
    int16_t globals[16];
    mw::snd::SeqTrack* tracks[16] = {};
    std::vector<mw::snd::NoteOnInfo> notes;
    std::vector<int32_t> banks;
    std::vector<mw::snd::Channel*> dropped;
    std::function<mw::snd::Channel*(const mw::snd::NoteOnInfo&)> makeChannel;
};
