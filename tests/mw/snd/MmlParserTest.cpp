/*
 * Runs short hand-written command strings through an MmlSeqTrack and its MmlParser and checks what
 * they leave in the track's parameters, the fake player and the captured reports. A Sequence wires
 * one track to its own player, parser and bytes, and its Ticks calls ParseNextTick for as long as
 * that returns 1; -1 means the track has ended. One tick reads commands up to the next wait, so
 * checks made after Ticks(1) see the effect of everything before that wait. Operands wider than
 * one byte are stored high byte first. The allocation header is read without a track.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mw/snd/MmlParser.h"
#include "mw/snd/Util.h"
#include "support/mw/FakeSeqTrackPlayer.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::MmlParser;
using mw::snd::MmlSeqTrack;
using mw::snd::SeqTrack;

// Track 0 of a player over the command bytes.
struct Sequence {
    explicit Sequence(std::vector<uint8_t> commands) : bytes(std::move(commands))
    {
        track.SetSeqPlayer(&player);
        track.SetMmlParser(&parser);
        track.SetSeqData(bytes.data(), uint32_t(bytes.size()), 0);
        player.tracks[0] = &track;
    }
    // Ticks until the track ends (or n ticks): the last tick's result.
    int32_t Ticks(int32_t n)
    {
        // Starts at 1 so that the loop is entered; a track that has returned anything else is not
        // ticked again.
        int32_t result = 1;
        for (int32_t i = 0; i < n && result == 1; ++i)
            result = track.ParseNextTick(true);
        return result;
    }
    SeqTrack::ParserParam& param() { return track.GetParserTrackParam(); }

    // The track is handed the addresses of the three members above it. Being declared last, it is
    // destroyed before them.
    std::vector<uint8_t> bytes;
    FakeSeqTrackPlayer player;
    MmlParser parser;
    MmlSeqTrack track;
};

// 0xA2 makes the next command depend on cmpFlag, 0xA0 and 0xA1 take its first operand from a
// random range or a variable, and 0xA3 adds a time operand after it.
TEST(MmlParser, PrefixesGateTheCommandAndReplaceItsOperands)
{
    // With the flag clear the volume keeps its 127, but the operand 0x40 must still be read over:
    // left in the stream, it would be taken for a note.
    for (bool compare : {false, true}) {
        Sequence s({0xA2, 0xC1, 0x40, 0xFF});
        s.param().cmpFlag = compare;
        EXPECT_EQ(s.Ticks(1), -1);
        EXPECT_EQ(s.param().volume.Value(), compare ? 64 : 127) << compare;
    }

    // A second operand of 48 ticks: the volume moves from 127 to 32 one tick at a time.
    Sequence ramp({0xA3, 0xC1, 0x20, 0x00, 0x30, 0x80, 0x64, 0xFF});
    // The tick that reads the command leaves the volume at 127. The wait of 100 ticks (0x64)
    // behind it keeps the track alive for the 48 ticks of the move.
    EXPECT_EQ(ramp.Ticks(1), 1);
    EXPECT_EQ(ramp.param().volume.Value(), 127);
    ramp.Ticks(24);
    // Halfway: -95 * 24 / 48 is -47 in integer arithmetic, so 80 is expected.
    EXPECT_EQ(ramp.param().volume.Value(), 127 + (32 - 127) * 24 / 48);
    ramp.Ticks(24);
    EXPECT_EQ(ramp.param().volume.Value(), 32);
    EXPECT_EQ(ramp.param().volume.target, 32);

    // A random first operand: a wait of 10 to 20 ticks.
    std::set<int32_t> waits;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The seed has to be set before the tick, because the wait is drawn when the command is
        // read. The range stands in the data as two 16-bit numbers, 0x000A and 0x0014.
        mw::snd::Util::SetRandomSeed(seed * 7919);
        Sequence random({0xA0, 0x80, 0x00, 0x0A, 0x00, 0x14, 0xFF});
        random.Ticks(1);
        waits.insert(random.param().wait);
    }
    // Both ends of the range are allowed values; more than three different waits rule out a
    // constant result.
    EXPECT_GE(*waits.begin(), 10);
    EXPECT_LE(*waits.rbegin(), 20);
    EXPECT_GT(waits.size(), 3u);

    // A variable first operand, and prefixes out of order reported as commands.
    Sequence variable({0xA1, 0xC1, 0x05, 0xA3, 0xA2, 0xFF});
    variable.player.locals[5] = 0x0150; // cut to its low 8 bits
    PanicCapture capture;
    // After 0xA3 the parser expects a command, so the 0xA2 behind it is no longer a condition and
    // is reported by its decimal number, 162. The track still reaches its end.
    EXPECT_EQ(variable.Ticks(1), -1);
    EXPECT_EQ(variable.param().volume.Value(), 0x50);
    EXPECT_TRUE(capture.Saw("Invalid seqdata command: 162"));
}

TEST(MmlParser, NotesTakeTheTransposedKeyAndWaitTheirLength)
{
    // 0xC3 transposes by 12. A note is its key, a velocity and a length: 0x78, 0x40, 5 and then
    // 0x3C, 0x7F, 0.
    Sequence s({0xC3, 0x0C, 0x78, 0x40, 0x05, 0x3C, 0x7F, 0x00, 0xFF});
    EXPECT_EQ(s.Ticks(1), 1);
    ASSERT_EQ(s.player.notes.size(), 1u);
    EXPECT_EQ(s.player.notes[0].key, 127) << "120 + 12, clamped";
    EXPECT_EQ(s.player.notes[0].velocity, 0x40);
    EXPECT_EQ(s.player.notes[0].length, 5);
    EXPECT_EQ(s.player.notes[0].priority, 64 + 64);
    EXPECT_EQ(s.param().wait, 5);
    // The wait of 5 runs out on the fifth further tick, and that same tick already reads the
    // second note.
    s.Ticks(5);
    ASSERT_EQ(s.player.notes.size(), 2u);
    EXPECT_EQ(s.player.notes[1].length, -1) << "length 0 is an endless note";
    EXPECT_TRUE(s.param().noteFinishWait) << "and the track waits for its channels";
    EXPECT_EQ(s.Ticks(1), -1) << "without channels the wait ends at the next tick";

    Sequence muted({0xDD, 0x01, 0x3C, 0x40, 0x03, 0xFF});
    muted.Ticks(1);
    EXPECT_TRUE(muted.player.notes.empty());
    EXPECT_EQ(muted.param().wait, 3) << "a muted note still waits";
}

TEST(MmlParser, CallsAndLoopsShareAStackOfThree)
{
    PanicCapture capture;
    // Every call leads to the next one, at offsets 4, 8 and 12. The fourth is refused and reading
    // goes on behind its operand, at offset 16, where the end command stands; the depth stays 3.
    Sequence calls({0x8A, 0, 0, 4, 0x8A, 0, 0, 8, 0x8A, 0, 0, 12, 0x8A, 0, 0, 16, 0xFF});
    EXPECT_EQ(calls.Ticks(1), -1);
    EXPECT_EQ(calls.param().callStackDepth, 3);
    EXPECT_TRUE(capture.Saw("mw::snd::MmlParser: cannot 'call' because already too deep"));

    // loop_start 3 runs its body three times: local variable 0 goes from -1 to 2.
    Sequence three({0xD4, 0x03, 0xF0, 0x81, 0x00, 0x00, 0x01, 0xFC, 0xFF});
    EXPECT_EQ(three.Ticks(1), -1);
    EXPECT_EQ(three.player.locals[0], 2);

    // loop_start 0 never ends: one pass a tick.
    Sequence endless({0xD4, 0x00, 0xF0, 0x81, 0x00, 0x00, 0x01, 0x80, 0x01, 0xFC, 0xFF});
    // The first tick takes the variable from -1 to 0 and each later one adds 1, so 50 ticks give
    // 49.
    EXPECT_EQ(endless.Ticks(50), 1);
    EXPECT_EQ(endless.player.locals[0], 49);

    // ret drops the loop entries above its call.
    Sequence ret({0x8A, 0, 0, 5, 0xFF, 0xD4, 0x02, 0xFD});
    // The stack holds the call and, above it, the loop opened at offset 5. The ret goes back to
    // offset 4, the end command, and leaves neither entry behind.
    EXPECT_EQ(ret.Ticks(1), -1);
    EXPECT_EQ(ret.param().callStackDepth, 0);

    Sequence unmatched({0xFC, 0xFD, 0xFF});
    // Both commands are reported in one tick: an unmatched one is passed over and does not end the
    // track.
    unmatched.Ticks(1);
    EXPECT_TRUE(capture.Saw("mw::snd::MmlParser: unmatched sequence command 'loop_end'"));
    EXPECT_TRUE(capture.Saw("mw::snd::MmlParser: unmatched sequence command 'ret'"));
}

TEST(MmlParser, PlayerSettingsAreClampedAndVariablesComputeIn16Bits)
{
    struct Tempo {
        uint8_t high, low;
        uint16_t expected;
    };
    // The tempo operand is a signed 16-bit number: 0x07D0 is 2000 and is cut to 1023, 0xFFFB is -5
    // and is raised to 0. The timebase and volume commands behind it come out right only if
    // exactly two bytes were read for the tempo.
    for (const Tempo& t : {Tempo{0x07, 0xD0, 1023}, Tempo{0xFF, 0xFB, 0}, Tempo{0x00, 0x78, 120}}) {
        Sequence s({0xE1, t.high, t.low, 0xB0, 0x60, 0xC2, 0x50, 0xFF});
        s.Ticks(1);
        EXPECT_EQ(s.player.seq.tempo, t.expected) << int(t.high) << " " << int(t.low);
        EXPECT_EQ(s.player.seq.timebase, 0x60);
        EXPECT_EQ(s.player.seq.volume, 0x50);
    }

    struct Op {
        uint8_t sub;
        int16_t var;
        int16_t value;
        int16_t expected;
    };
    // Results keep their low 16 bits: 32767 + 1 gives -32768, and so does -32768 / -1. Division
    // rounds toward zero, so -7 / 2 is -3 and the remainder of -7 by 3 is -1. For 0x85 a positive
    // value shifts left and a negative one right: -64 by -3 is -8. 0x8A stores the inverted
    // operand and ignores the old variable.
    const Op ops[] = {
        {0x80, 7, -3, -3},
        {0x81, 32767, 1, -32768},
        {0x82, -32768, 1, 32767},
        {0x83, 300, 300, int16_t(90000 - 65536)},
        {0x84, 9, 0, 9}, // divided by 0: unchanged
        {0x84, -32768, -1, -32768},
        {0x84, -7, 2, -3},
        {0x85, 1, 15, -32768},
        {0x85, 5, 20, 0},      // 16 places or more leave nothing
        {0x85, -5, -20, -1},   // but the sign
        {0x85, -64, -3, -8},
        {0x87, 0x0F0F, 0x00FF, 0x000F},
        {0x88, 0x0F00, 0x00F0, 0x0FF0},
        {0x89, 0x0FF0, 0x00FF, 0x0F0F},
        {0x8A, 0, 5, -6},
        {0x8B, 9, 0, 9}, // remainder by 0: unchanged
        {0x8B, -7, 3, -1},
    };
    for (const Op& op : ops) {
        // The value is split high byte first: -3 is 0xFFFD and goes in as 0xFF, 0xFD. The 0x00
        // before it names local variable 0.
        Sequence s({0xF0, op.sub, 0x00, uint8_t(uint16_t(op.value) >> 8), uint8_t(op.value), 0xFF});
        s.player.locals[0] = op.var;
        s.Ticks(1);
        EXPECT_EQ(s.player.locals[0], op.expected) << std::hex << int(op.sub) << " " << op.var << " " << op.value;
    }

    struct Compare {
        uint8_t sub;
        bool expected; // var 3 against 5
    };
    for (const Compare& c : {Compare{0x90, false}, Compare{0x91, false}, Compare{0x92, false}, Compare{0x93, true},
             Compare{0x94, true}, Compare{0x95, true}}) {
        // 0x20 is variable number 32, the first of the track's own, which is why the 3 is stored
        // through the track. The variable is the left side of the comparison.
        Sequence s({0xF0, c.sub, 0x20, 0x00, 0x05, 0xFF});
        s.track.SetTrackVariable(0, 3);
        s.Ticks(1);
        EXPECT_EQ(s.param().cmpFlag, c.expected) << std::hex << int(c.sub);
    }

    // Variable numbers: local 0..15, global 16..31, the track's 32..47, none from 48.
    Sequence numbers({0xF0, 0x80, 0x03, 0x00, 0x01, 0xF0, 0x80, 0x15, 0x00, 0x02, 0xF0, 0x80, 0x2F, 0x00, 0x03,
        0xF0, 0x80, 0x30, 0x00, 0x04, 0xFF});
    // 0x15 is 21, global 5; 0x2F is 47, the track's variable 15; 0x30 is 48, so the 4 is stored
    // nowhere and parsing goes on to the end.
    numbers.Ticks(1);
    EXPECT_EQ(numbers.player.locals[3], 1);
    EXPECT_EQ(numbers.player.globals[5], 2);
    EXPECT_EQ(numbers.track.GetTrackVariable(15), 3);
}

TEST(MmlParser, ATrackThatNeverWaitsOrLeavesItsDataIsClosedWithAReport)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* report;
    };
    // Jumps and calls carry a 24-bit offset, so 0x00, 0x10, 0x00 is 0x1000. The command limit is
    // what gets a tick out of the first two cases, which would otherwise loop for ever.
    const Case cases[] = {
        {"a jump to itself", {0x89, 0x00, 0x00, 0x00}, "runs 10000 commands in one tick"},
        {"a loop without a wait", {0xD4, 0x00, 0xC1, 0x10, 0xFC}, "runs 10000 commands in one tick"},
        {"a jump past the data", {0x89, 0x00, 0x10, 0x00}, "jumps to 0x1000 outside its data"},
        {"a call past the data", {0x8A, 0x7F, 0x00, 0x00}, "jumps to 0x7f0000 outside its data"},
        {"an operand cut by the end", {0xC1}, "reads past its data"},
        {"data without an end", {0xC1, 0x10}, "reads past its data"},
    };
    for (const Case& c : cases) {
        // A new capture for every case, so a report cannot count for the case after it.
        PanicCapture capture;
        Sequence s(c.bytes);
        EXPECT_EQ(s.Ticks(1), -1) << c.what;
        EXPECT_TRUE(capture.Saw(c.report)) << c.what;
    }

    Sequence open({0x88, 0x01, 0x00, 0x00, 0x06, 0xFF, 0x80, 0x05, 0xFF});
    MmlSeqTrack second;
    second.SetSeqPlayer(&open.player);
    second.SetMmlParser(&open.parser);
    // The second track must be in its slot before track 0 runs, since 0x88 looks the track up by
    // number. It is given no data here: the command supplies the data and the offset 6.
    open.player.tracks[1] = &second;
    EXPECT_EQ(open.Ticks(1), -1);
    // Track 0 ends at offset 5 in the same tick; the track it opened lives on.
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.ParseNextTick(true), 1);
    EXPECT_EQ(second.GetParserTrackParam().wait, 5) << "opened at offset 6 of the same data";

    PanicCapture capture;
    // Track 0 opens itself, then track 2, whose slot is empty. Seeing both reports shows that the
    // first refusal does not stop the parsing.
    Sequence self({0x88, 0x00, 0x00, 0x00, 0x00, 0x88, 0x02, 0x00, 0x00, 0x00, 0xFF});
    self.Ticks(1);
    EXPECT_TRUE(capture.Saw("mw::snd::MmlParser: opentrack for self track"));
    EXPECT_TRUE(capture.Saw("mw::snd::MmlParser: opentrack for not allocated track"));
}

TEST(MmlParser, TheAllocationHeaderGivesTheTrackMask)
{
    const uint8_t withHeader[] = {0xFE, 0x80, 0x01, 0xFF};
    uint32_t mask = 0;
    // The header is 0xFE and a 16-bit mask; 0x8001 stands for tracks 15 and 0. The result is the
    // offset of the first command. Without a header the start offset comes back unchanged and the
    // mask is 1, track 0 alone.
    EXPECT_EQ(MmlParser::ParseAllocTrack(withHeader, sizeof withHeader, 0, &mask), 3u);
    EXPECT_EQ(mask, 0x8001u);
    EXPECT_EQ(MmlParser::ParseAllocTrack(withHeader, sizeof withHeader, 3, &mask), 3u);
    EXPECT_EQ(mask, 1u);
    EXPECT_EQ(MmlParser::ParseAllocTrack(withHeader, 2, 0, &mask), 0u) << "a header cut by the end is none";
    EXPECT_EQ(mask, 1u);
}

} // namespace
