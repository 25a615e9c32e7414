#pragma once
// The sequence command language: reads one command of a track (with its condition, second-operand and
// operand prefixes) and executes it on the track and its player. Every byte is read inside the track's
// sequence data; a command or jump that leaves it ends the track with a report.
#include <cstdint>

#include "mw/snd/SeqTrack.h"

namespace mw::snd {

class SeqTrackPlayer;

class MmlParser {
public:
    // How an operand is stored.
    enum ArgType { kArgU8, kArgS16, kArgVmidi, kArgRandom, kArgVariable, kArgNone };

    virtual ~MmlParser() = default;

    SeqTrack::ParseResult Parse(SeqTrack* track, bool doNoteOn) const;
    // One command with its operands; kParseFinish when it ends the track.
    virtual SeqTrack::ParseResult CommandProc(SeqTrack* track, uint32_t command, int32_t arg1, int32_t arg2) const;
    virtual Channel* NoteOnCommandProc(SeqTrack* track, int32_t key, int32_t velocity, int32_t length, bool tie) const;

    // The allocation header at offset (0xFE and a 16-bit track mask): the offset past it, the mask in
    // *allocTrack; without one the offset itself and mask 1. A header cut by the end of the data counts
    // as none.
    static uint32_t ParseAllocTrack(const void* baseAddress, uint32_t size, uint32_t offset, uint32_t* allocTrack);

    // Variables 0..15 the player's local ones, 16..31 the global ones, 32..47 the track's; 48 is none.
    static int16_t* GetVariablePtr(SeqTrackPlayer* player, SeqTrack* track, int32_t varNo);

private:
    class Reader;
    void ExtendedCommand(SeqTrack* track, uint32_t command, int32_t varNo, int32_t value) const;
    // Moves the track to offset; false (the track ends, after a report) outside the sequence data.
    static bool JumpTo(SeqTrack* track, uint32_t offset);
};

// A track run by an MmlParser.
class MmlSeqTrack : public SeqTrack {
public:
    ParseResult Parse(bool doNoteOn) override;
    void SetMmlParser(const MmlParser* parser) { mmlParser = parser; }

private:
    const MmlParser* mmlParser = nullptr;
};

} // namespace mw::snd
