/*
 * Interprets the byte code of a sequence track, one command per Parse call. Parse takes off the
 * prefixes, reads the operands through Reader and then, unless a condition forbids it, acts: notes
 * go to NoteOnCommandProc, plain commands to CommandProc and sub-commands to ExtendedCommand. Most
 * results land in the track's ParserParam, while tempo, timebase and main volume go to the player.
 * Operands are read even for a command that is skipped, so that the position reaches the next one;
 * running out of data ends the track.
 */
#include "mw/snd/MmlParser.h"

#include <algorithm>
#include <cstdlib>

#include "mw/db/DbCheck.h"
#include "mw/snd/SeqTrackPlayer.h"
#include "mw/snd/Util.h"

namespace mw::snd {

namespace {

constexpr int32_t kVariableCount = 16;
constexpr int32_t kPrgNoMax = 0xFFFF;

// Command bytes.
enum : uint32_t {
    // Bytes up to this one are notes, and the byte itself is the key before transposition.
    kNoteMax = 0x7F,
    kWait = 0x80,
    kPrg = 0x81,
    kOpenTrack = 0x88,
    kJump = 0x89,
    kCall = 0x8A,
    kRandomPrefix = 0xA0,
    kVariablePrefix = 0xA1,
    kIfPrefix = 0xA2,
    kTime = 0xA3,
    kTimeRandom = 0xA4,
    kTimeVariable = 0xA5,
    kTimebase = 0xB0,
    kEnvHold = 0xB1,
    kMonophonic = 0xB2,
    kPan = 0xC0,
    kVolume = 0xC1,
    kMainVolume = 0xC2,
    kTranspose = 0xC3,
    kPitchBend = 0xC4,
    kBendRange = 0xC5,
    kPriority = 0xC6,
    kNoteWait = 0xC7,
    kTie = 0xC8,
    kPorta = 0xC9,
    kModDepth = 0xCA,
    kModSpeed = 0xCB,
    kModType = 0xCC,
    kModRange = 0xCD,
    kPortaSwitch = 0xCE,
    kPortaTime = 0xCF,
    kAttack = 0xD0,
    kDecay = 0xD1,
    kSustain = 0xD2,
    kRelease = 0xD3,
    kLoopStart = 0xD4,
    kVolume2 = 0xD5,
    kPrintVar = 0xD6,
    kSurroundPan = 0xD7,
    kLpfCutoff = 0xD8,
    kFxSendA = 0xD9,
    kFxSendB = 0xDA,
    kMainSend = 0xDB,
    kInitPan = 0xDC,
    kMute = 0xDD,
    kFxSendC = 0xDE,
    kDamper = 0xDF,
    kModDelay = 0xE0,
    kTempo = 0xE1,
    kSweepPitch = 0xE3,
    kExtended = 0xF0,
    kLoopEnd = 0xFC,
    kRet = 0xFD,
    kAllocTrack = 0xFE,
    kFin = 0xFF,
};

// Extended sub-commands.
enum : uint32_t {
    // These values overlap the command bytes and are told apart only by coming after kExtended.
    kSet = 0x80,
    kAdd = 0x81,
    kSub = 0x82,
    kMul = 0x83,
    kDiv = 0x84,
    kShift = 0x85,
    kRand = 0x86,
    kAnd = 0x87,
    kOr = 0x88,
    kXor = 0x89,
    kNot = 0x8A,
    kMod = 0x8B,
    kCmpEq = 0x90,
    kCmpGe = 0x91,
    kCmpGt = 0x92,
    kCmpLe = 0x93,
    kCmpLt = 0x94,
    kCmpNe = 0x95,
};

// Keeps the low 16 bits, so results wrap: 32767 + 1 is stored as -32768.
int16_t Store16(int32_t value)
{
    return int16_t(uint16_t(uint32_t(value)));
}

// var shifted left by a positive count, right (arithmetically) by a negative one; 16 places or more
// leave nothing but the sign.
int32_t Shift(int32_t var, int32_t count)
{
    // Stopping at 16 also keeps away counts of 32 and more, which the language leaves undefined
    // for a 32-bit shift.
    if (count >= 16)
        return 0;
    if (count <= -16)
        return var < 0 ? -1 : 0;
    if (count >= 0)
        return int32_t(uint32_t(var) << count);
    return var >> -count;
}

} // namespace

// Reads the operands of one command at the track's position, never past its sequence data.
class MmlParser::Reader {
public:
    // The parameter record is held by reference, so reading moves the track's own position.
    explicit Reader(SeqTrack* track) : track(track), param(track->GetParserTrackParam()) {}

    // Once set it stays set, and later reads give 0 without moving. A caller can therefore read a
    // whole command and test once at the end.
    bool Failed() const { return failed; }
    uint32_t Read8()
    {
        if (failed || param.current >= track->GetBaseSize()) {
            failed = true;
            return 0;
        }
        return track->GetBase()[param.current++];
    }
    uint32_t Read16()
    {
        // The high byte gets a statement of its own because the two sides of | have no fixed order
        // of evaluation.
        const uint32_t high = Read8();
        return high << 8 | Read8();
    }
    uint32_t Read24()
    {
        const uint32_t high = Read16();
        return high << 8 | Read8();
    }
    // Seven bits per byte, the highest group first, with bit 7 set while more follow: 0x81 0x00
    // gives 128.
    uint32_t ReadVmidi()
    {
        uint32_t value = 0;
        for (int32_t i = 0;; ++i) {
            if (i >= 4)
                MW_ASSERT_TEXT_AT(MW_HERE, i < 4, "i < 4");
            const uint32_t byte = Read8();
            value = value << 7 | (byte & 0x7F);
            // Testing for failure as well ends the loop when the data runs out.
            if ((byte & 0x80) == 0 || failed)
                return value;
        }
    }
    // The type fixes how many bytes are taken: a random operand is two 16-bit bounds, a variable
    // operand a single byte holding the variable's number.
    int32_t ReadArg(ArgType type)
    {
        switch (type) {
        case kArgU8:
            return int32_t(Read8());
        case kArgS16:
            return int16_t(uint16_t(Read16()));
        case kArgVmidi:
            return int32_t(ReadVmidi());
        case kArgRandom: {
            const int32_t minimum = int16_t(uint16_t(Read16()));
            const int32_t maximum = int16_t(uint16_t(Read16()));
            // Both bounds are included: 0 and 9 give a span of 10, and a random number of 0x8000
            // then yields 5. The span can reach 65536, hence the 64-bit product.
            const int64_t span = int64_t(maximum) - minimum + 1;
            return int32_t(minimum + ((span * Util::CalcRandom()) >> 16));
        }
        case kArgVariable: {
            const int16_t* var = GetVariablePtr(track->GetSeqPlayer(), track, int32_t(Read8()));
            // A number that names no variable reads as 0, and the command still runs.
            return var != nullptr ? *var : 0;
        }
        default:
            return 0;
        }
    }

private:
    SeqTrack* track;
    SeqTrack::ParserParam& param;
    bool failed = false;
};

SeqTrack::ParseResult MmlParser::Parse(SeqTrack* track, bool doNoteOn) const
{
    if (!MW_NOT_NULL(track) || !MW_NOT_NULL_TEXT_AT(MW_HERE, track->GetSeqPlayer(), "player"))
        return SeqTrack::kParseFinish;
    SeqTrack::ParserParam& param = track->GetParserTrackParam();
    Reader reader(track);
    uint32_t command = reader.Read8();
    bool execute = true;
    // Prefixes are accepted in one order only: the condition, then the time, then the random or
    // variable source.
    if (command == kIfPrefix) {
        command = reader.Read8();
        execute = param.cmpFlag;
    }
    ArgType arg2Type = kArgNone;
    // A time prefix announces a second operand, which follows the first and becomes the ramp
    // length for pan, volume and surround pan.
    if (command == kTime || command == kTimeRandom || command == kTimeVariable) {
        arg2Type = command == kTime ? kArgS16 : command == kTimeRandom ? kArgRandom : kArgVariable;
        command = reader.Read8();
    }
    ArgType arg1Override = kArgNone;
    if (command == kRandomPrefix || command == kVariablePrefix) {
        arg1Override = command == kRandomPrefix ? kArgRandom : kArgVariable;
        command = reader.Read8();
    }
    // The override replaces the usual encoding entirely: a volume normally written as one byte
    // takes two 16-bit bounds after a random prefix.
    const auto arg = [&](ArgType usual) { return reader.ReadArg(arg1Override != kArgNone ? arg1Override : usual); };
    // The data ended inside a command: the track ends.
    const auto cut = [track] {
        db::ReportPanic(__FILE__, __LINE__, "sequence track %d reads past its data", int(track->GetPlayerTrackNo()));
        return SeqTrack::kParseFinish;
    };
    // Tested before the dispatch because a failed read gives 0, which would pass for a note.
    if (reader.Failed())
        return cut();

    if (command <= kNoteMax) {
        // The velocity is a plain byte in every case; a random or variable prefix applies to the
        // length.
        const int32_t velocity = int32_t(reader.Read8());
        const int32_t length = arg(kArgVmidi);
        if (reader.Failed())
            return cut();
        // Key 120 transposed by 12 is held at 127.
        const int32_t key = std::clamp(int32_t(command) + param.transpose, 0, 127);
        if (!execute)
            return SeqTrack::kParseContinue;
        // A length of zero or less is passed on as -1, while the wait below uses the length as
        // read.
        if (!param.muteFlag && doNoteOn)
            NoteOnCommandProc(track, key, velocity, length > 0 ? length : -1, param.tieFlag);
        // The wait is set for muted and suppressed notes too, so the track keeps its timing.
        if (param.noteWaitFlag) {
            param.wait = length;
            if (length == 0)
                param.noteFinishWait = true;
        }
        return SeqTrack::kParseContinue;
    }

    int32_t arg1 = 0;
    int32_t arg2 = 0;
    // The high half of the byte decides which operands follow. An unknown command from 0xB0 to
    // 0xEF still has its operand taken, which keeps the commands after it in step.
    switch (command & 0xF0) {
    case 0x80:
        switch (command) {
        case kWait:
        case kPrg:
            arg1 = arg(kArgVmidi);
            break;
        case kOpenTrack:
            // Track numbers and offsets are read directly, so a random or variable prefix has no
            // effect on them.
            arg1 = int32_t(reader.Read8());
            arg2 = int32_t(reader.Read24());
            break;
        case kJump:
        case kCall:
            arg1 = int32_t(reader.Read24());
            break;
        default:
            break;
        }
        break;
    case 0x90:
        break;
    case 0xA0:
        // A byte of this group that is left after the prefix steps is repeated, out of order or
        // unknown. Parsing goes on at the byte after it.
        db::ReportPanic(__FILE__, __LINE__, "Invalid seqdata command: %d", int(command));
        return SeqTrack::kParseContinue;
    case 0xB0:
    case 0xC0:
    case 0xD0: {
        const int32_t value = arg(kArgU8);
        // Transpose and pitch bend are signed, the others are not: 0xFF is -1 for the first two
        // and 255 for the rest. Wider values from a random or variable source are cut to 8 bits.
        arg1 = command == kTranspose || command == kPitchBend ? int32_t(int8_t(uint8_t(value))) : int32_t(uint8_t(value));
        if (arg2Type != kArgNone)
            arg2 = reader.ReadArg(arg2Type);
        break;
    }
    case 0xE0:
        arg1 = arg(kArgS16);
        break;
    default: // 0xF0
        if (command == kExtended) {
            const uint32_t sub = reader.Read8();
            int32_t varNo = 0;
            int32_t value = 0;
            // The first range takes a variable number and a value, the second a value alone, and
            // other sub-commands nothing.
            if (sub >= 0x80 && sub <= 0x9F) {
                varNo = int32_t(reader.Read8());
                value = arg(kArgS16);
            } else if (sub >= 0xE0 && sub <= 0xEF) {
                value = arg(kArgS16);
            }
            if (reader.Failed())
                return cut();
            if (execute)
                ExtendedCommand(track, sub, varNo, value);
            return SeqTrack::kParseContinue;
        }
        if (command == kAllocTrack) {
            // The two operand bytes are passed over, since this command takes effect only where
            // ParseAllocTrack reads it.
            reader.Read16();
            if (reader.Failed())
                return cut();
            db::ReportPanic(__FILE__, __LINE__, "seq: must use alloctrack in startup code");
            return SeqTrack::kParseContinue;
        }
        break;
    }
    if (reader.Failed())
        return cut();
    return execute ? CommandProc(track, command, arg1, arg2) : SeqTrack::kParseContinue;
}

bool MmlParser::JumpTo(SeqTrack* track, uint32_t offset)
{
    // An offset equal to the size is refused as well, because nothing could be read there. The
    // position stays unchanged on failure.
    if (offset >= track->GetBaseSize()) {
        db::ReportPanic(__FILE__, __LINE__, "sequence track %d jumps to 0x%x outside its data",
            int(track->GetPlayerTrackNo()), unsigned(offset));
        return false;
    }
    track->GetParserTrackParam().current = offset;
    return true;
}

SeqTrack::ParseResult MmlParser::CommandProc(SeqTrack* track, uint32_t command, int32_t arg1, int32_t arg2) const
{
    SeqTrackPlayer* player = track->GetSeqPlayer();
    SeqTrack::ParserParam& param = track->GetParserTrackParam();
    SeqTrackPlayer::SeqParams& seq = player->GetSeqParams();
    // Without a time prefix this is 0; a negative time from a signed, random or variable operand
    // is taken as 0 too.
    const int32_t ticks = std::max(arg2, 0);
    switch (command) {
    case kWait:
        param.wait = arg1;
        break;
    case kPrg:
        // The unsigned comparison catches negative numbers, which a random or variable operand can
        // give, along with those above the limit.
        if (uint32_t(arg1) > uint32_t(kPrgNoMax)) {
            db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: too large prg No. %d", int(arg1));
            break;
        }
        param.prgNo = arg1;
        break;
    case kOpenTrack: {
        SeqTrack* other = player->GetPlayerTrack(arg1);
        if (other == nullptr) {
            db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: opentrack for not allocated track");
            break;
        }
        // Refused because the steps below would close and reseat the very track being parsed.
        if (other == track) {
            db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: opentrack for self track");
            break;
        }
        // Checked before the close, so a bad offset leaves the other track as it was.
        if (uint32_t(arg2) >= track->GetBaseSize()) {
            JumpTo(track, uint32_t(arg2)); // reports
            break;
        }
        other->Close();
        other->SetSeqData(track->GetBase(), track->GetBaseSize(), uint32_t(arg2));
        break;
    }
    case kJump:
        if (!JumpTo(track, uint32_t(arg1)))
            return SeqTrack::kParseFinish;
        break;
    case kCall:
        // With a full stack the call is passed over and the track goes on with the next command.
        if (param.callStackDepth >= SeqTrack::kCallStackDepth) {
            db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: cannot 'call' because already too deep");
            break;
        }
        // The operand has been read by now, so the saved position is the command after the call,
        // where a return resumes.
        param.callStack[param.callStackDepth++] = {0, 0, param.current};
        if (!JumpTo(track, uint32_t(arg1)))
            return SeqTrack::kParseFinish;
        break;
    case kTimebase:
        seq.timebase = uint8_t(arg1);
        break;
    case kEnvHold:
        param.envHold = int16_t(arg1);
        break;
    case kMonophonic:
        param.monophonicFlag = arg1 != 0;
        // Switching it on lets go of the channels the track holds; switching it off leaves them
        // alone.
        if (arg1 != 0) {
            track->ReleaseAllChannel(-1);
            track->FreeAllChannel();
        }
        break;
    case kPan:
        // An operand of 0 to 127 becomes -64 to 63, with 64 in the middle at 0.
        param.pan.SetTarget(int8_t(arg1 - 64), ticks);
        break;
    case kVolume:
        param.volume.SetTarget(uint8_t(arg1), ticks);
        break;
    case kMainVolume:
        seq.volume = uint8_t(arg1);
        break;
    case kTranspose:
        param.transpose = int8_t(arg1);
        break;
    case kPitchBend:
        param.pitchBend = int8_t(arg1);
        break;
    case kBendRange:
        param.bendRange = uint8_t(arg1);
        break;
    case kPriority:
        param.priority = uint8_t(arg1);
        break;
    case kNoteWait:
        param.noteWaitFlag = arg1 != 0;
        break;
    case kTie:
        param.tieFlag = arg1 != 0;
        // Done for either setting, so notes begun under the old one are not carried into the new.
        track->ReleaseAllChannel(-1);
        track->FreeAllChannel();
        break;
    case kPorta:
        // Uses the transposition in force now; a later transpose command does not move the stored
        // key.
        param.portaKey = uint8_t(arg1 + param.transpose);
        param.portaFlag = true;
        break;
    case kModDepth:
        param.lfoParam.depth = float(arg1) / 128.0f;
        break;
    case kModSpeed:
        // An operand of 16 gives 6.25, the default speed of LfoParam.
        param.lfoParam.speed = float(arg1) * 0.390625f;
        break;
    case kModType:
        param.lfoTarget = uint8_t(arg1);
        break;
    case kModRange:
        param.lfoParam.range = uint8_t(arg1);
        break;
    case kPortaSwitch:
        param.portaFlag = arg1 != 0;
        break;
    case kPortaTime:
        param.portaTime = uint8_t(arg1);
        break;
    case kAttack:
        param.attack = uint8_t(arg1);
        break;
    case kDecay:
        param.decay = uint8_t(arg1);
        break;
    case kSustain:
        param.sustain = uint8_t(arg1);
        break;
    case kRelease:
        param.release = uint8_t(arg1);
        break;
    case kLoopStart:
        if (param.callStackDepth >= SeqTrack::kCallStackDepth) {
            db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: cannot 'loop_start' because already too deep");
            break;
        }
        // Loops share the stack and its depth limit with calls, and the flag of 1 tells them
        // apart. The saved position is the first command of the loop body.
        param.callStack[param.callStackDepth++] = {1, uint8_t(arg1), param.current};
        break;
    case kVolume2:
        param.volume2 = uint8_t(arg1);
        break;
    case kSurroundPan:
        param.surroundPan.SetTarget(int8_t(arg1), ticks);
        break;
    case kLpfCutoff:
        param.lpfFreq = uint8_t(arg1);
        break;
    case kFxSendA:
        param.fxSend[0] = uint8_t(arg1);
        break;
    case kFxSendB:
        param.fxSend[1] = uint8_t(arg1);
        break;
    case kFxSendC:
        param.fxSend[2] = uint8_t(arg1);
        break;
    case kMainSend:
        param.mainSend = uint8_t(arg1);
        break;
    case kInitPan:
        param.initPan = int8_t(arg1 - 64);
        break;
    case kMute:
        track->SetMute(arg1);
        break;
    case kDamper:
        param.damperFlag = arg1 >= 64;
        break;
    case kModDelay:
        // The operand counts steps of 5 ms: 20 gives a delay of 100 ms.
        param.lfoParam.delay = uint32_t(arg1 * 5);
        break;
    case kTempo:
        seq.tempo = uint16_t(std::clamp(arg1, 0, SeqTrackPlayer::kTempoMax));
        break;
    case kSweepPitch:
        param.sweepPitch = float(arg1) / 64.0f;
        break;
    case kLoopEnd: {
        // Only the top entry is considered, so a loop end inside a called section cannot close a
        // loop opened outside it.
        if (param.callStackDepth == 0 || param.callStack[param.callStackDepth - 1].loopFlag == 0) {
            db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: unmatched sequence command 'loop_end'");
            break;
        }
        SeqTrack::CallStackEntry& top = param.callStack[param.callStackDepth - 1];
        // A count of 3 drops to 2 and then 1, going back each time, and the third arrival leaves
        // the loop: the body has run three times. A count of 0 is not lowered, so this command
        // goes back every time.
        if (top.loopCount == 1) {
            --param.callStackDepth;
            break;
        }
        if (top.loopCount != 0)
            --top.loopCount;
        param.current = top.address;
        break;
    }
    case kRet:
        // Loops opened since the call are discarded on the way down to its entry. If there is no
        // call, the stack ends up empty and parsing continues after the warning.
        while (param.callStackDepth > 0) {
            const SeqTrack::CallStackEntry entry = param.callStack[--param.callStackDepth];
            if (entry.loopFlag == 0) {
                param.current = entry.address;
                return SeqTrack::kParseContinue;
            }
        }
        db::ReportWarning(__FILE__, __LINE__, "mw::snd::MmlParser: unmatched sequence command 'ret'");
        break;
    case kFin:
        return SeqTrack::kParseFinish;
    default:
        break;
    }
    return SeqTrack::kParseContinue;
}

void MmlParser::ExtendedCommand(SeqTrack* track, uint32_t command, int32_t varNo, int32_t value) const
{
    SeqTrack::ParserParam& param = track->GetParserTrackParam();
    // This group carries no variable number, so it leaves before varNo is looked up.
    if (command >= 0xE0 && command <= 0xEF)
        return;
    int16_t* var = GetVariablePtr(track->GetSeqPlayer(), track, varNo);
    if (var == nullptr)
        return;
    // Widened to 32 bits, so comparisons see exact values and arithmetic is cut only by Store16.
    const int32_t v = *var;
    switch (command) {
    case kSet:
        *var = Store16(value);
        break;
    case kAdd:
        *var = Store16(v + value);
        break;
    case kSub:
        *var = Store16(v - value);
        break;
    case kMul:
        *var = Store16(v * value);
        break;
    case kDiv:
        // A zero divisor leaves the variable unchanged.
        if (value != 0)
            *var = Store16(v / value);
        break;
    case kShift:
        *var = Store16(Shift(v, value));
        break;
    case kRand: {
        // The draw is made on the magnitude and the sign put back after: with a random number of
        // 0x8000, a value of 9 gives 5 and -9 gives -5.
        const int32_t n = int32_t((int64_t(Util::CalcRandom()) * (std::abs(value) + 1)) >> 16);
        *var = Store16(value < 0 ? -n : n);
        break;
    }
    case kAnd:
        *var = Store16(v & value);
        break;
    case kOr:
        *var = Store16(v | value);
        break;
    case kXor:
        *var = Store16(v ^ value);
        break;
    case kNot:
        *var = Store16(~value);
        break;
    case kMod:
        // As with division, zero changes nothing.
        if (value != 0)
            *var = Store16(v % value);
        break;
    // Comparisons leave the variable alone and set the flag that the condition prefix tests in
    // Parse.
    case kCmpEq:
        param.cmpFlag = v == value;
        break;
    case kCmpGe:
        param.cmpFlag = v >= value;
        break;
    case kCmpGt:
        param.cmpFlag = v > value;
        break;
    case kCmpLe:
        param.cmpFlag = v <= value;
        break;
    case kCmpLt:
        param.cmpFlag = v < value;
        break;
    case kCmpNe:
        param.cmpFlag = v != value;
        break;
    default:
        break;
    }
}

Channel* MmlParser::NoteOnCommandProc(SeqTrack* track, int32_t key, int32_t velocity, int32_t length, bool tie) const
{
    return track->NoteOn(key, velocity, length, tie);
}

// Takes an optional track allocation command at offset and returns where the sequence proper
// begins. Without one it reports the value 1 and gives the offset back unchanged.
uint32_t MmlParser::ParseAllocTrack(const void* baseAddress, uint32_t size, uint32_t offset, uint32_t* allocTrack)
{
    if (!MW_NOT_NULL(baseAddress) || !MW_NOT_NULL(allocTrack))
        return offset;
    const auto* bytes = static_cast<const uint8_t*>(baseAddress);
    // Subtracting after the first test avoids an offset + 3 that could wrap.
    if (offset < size && size - offset >= 3 && bytes[offset] == kAllocTrack) {
        *allocTrack = uint32_t(bytes[offset + 1]) << 8 | bytes[offset + 2];
        return offset + 3;
    }
    *allocTrack = 1;
    return offset;
}

int16_t* MmlParser::GetVariablePtr(SeqTrackPlayer* player, SeqTrack* track, int32_t varNo)
{
    if (!MW_MINMAX_ASSERT(varNo, 0, 3 * kVariableCount))
        return nullptr;
    // Numbers 0 to 31 are looked up in the player and 32 to 47 in the track, renumbered from 0:
    // variable 35 is the track's number 3.
    if (varNo < 2 * kVariableCount)
        return player != nullptr ? player->GetVariablePtr(varNo) : nullptr;
    if (varNo < 3 * kVariableCount)
        return track->GetVariablePtr(varNo - 2 * kVariableCount);
    return nullptr;
}

SeqTrack::ParseResult MmlSeqTrack::Parse(bool doNoteOn)
{
    if (!MW_NOT_NULL(mmlParser))
        return kParseFinish;
    // Parse is const and works on the track passed to it, so the position and flags stay with this
    // track.
    return mmlParser->Parse(this, doNoteOn);
}

} // namespace mw::snd
