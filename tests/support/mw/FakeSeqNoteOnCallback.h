#pragma once
// A sequence player's note-on callback that counts the notes it is asked for and starts no channel.
#include <cstdint>
#include <vector>

#include "mw/snd/SeqPlayer.h"
#include "mw/snd/SeqTrack.h"

class FakeSeqNoteOnCallback : public mw::snd::SeqPlayer::NoteOnCallback {
public:
    mw::snd::Channel* NoteOn(mw::snd::SeqPlayer*, int32_t, const mw::snd::NoteOnInfo& info) override
    {
        keys.push_back(info.key);
        return nullptr;
    }

    std::vector<int32_t> keys;
};
