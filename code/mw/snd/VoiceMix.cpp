// The voice's mix: bus levels, the pan curve's left, right, front and rear gains (reshaped for the matrix
// encoder in DPL2), and the twelve mix volumes of each output mode.
#include <algorithm>
#include <cmath>

#include "mw/snd/AxManager.h"
#include "mw/snd/Util.h"
#include "mw/snd/Voice.h"

namespace mw::snd {

namespace {

// Pan curves 0..8: three tables, each plain, divided by its centre, and divided and limited to 1.
PanInfo PanInfoOf(int32_t curve)
{
    PanInfo info;
    if (curve < 0 || curve > 8)
        return info;
    // Curve 5 gives table 1 with both flags set, curve 4 table 1 divided only, and curve 3 table 1
    // plain. Out-of-range values keep PanInfo's defaults.
    info.curve = uint32_t(curve / 3);
    info.centerZeroFlag = curve % 3 != 0;
    info.zeroClampFlag = curve % 3 == 2;
    return info;
}

// Level 1.0 becomes 32768 and 0.5 becomes 16384; levels near 2.0 and above stop at 65535. Negative
// values and NaN give 0. Limiting comes before the cast because converting an out-of-range float
// is undefined.
uint16_t MixVolume(float volume)
{
    const float scaled = volume * 32768.0f;
    return uint16_t(scaled >= 0.0f ? (scaled < 65535.0f ? scaled : 65535.0f) : 0.0f);
}

// The surround and pan positions as the matrix encoder wants them: centred sounds lean back, sounds in
// front stay in front, and sideways sounds slide between the two.
void ReshapeForDpl2(float& s, float& x)
{
    float u = s - 1.0f;
    // Equality belongs here, so u = x = 0 takes this branch and the division below always has a
    // nonzero x. The ends stay fixed: u = 1 gives 1.12 - 0.12 = 1, and u = -1 stays -1.
    if (std::fabs(u) >= std::fabs(x)) {
        if (u > 0.0f) {
            u = 1.12f * u - 0.12f;
            x = 0.5f * x;
        } else {
            u = 0.88f * u - 0.12f;
        }
    } else {
        const float k = u / x;
        // These factors make the pan meet the branch above at the diagonals. At u = x = 1 it is
        // 0.85 - 0.35 = 0.5, the halving above; at u = -1, x = 1 it is 0.85 + 0.15 = 1, unchanged.
        const float c = u > 0.0f ? 0.35000002f : 0.14999998f;
        if (x >= 0.0f) {
            u = u > 0.0f ? 1.12f * x - 0.12f : 2.0f * u + 0.88f * x - 0.12f;
            x = std::fabs(x) * (0.85f - c * k);
        } else {
            u = u > 0.0f ? -1.12f * x - 0.12f : 2.0f * u - 1.12f * x - 0.12f;
            x = std::fabs(x) * (-c * k - 0.85f);
        }
    }
    s = u + 1.0f;
}

} // namespace

void Voice::CalcMixVolumes(
    int32_t channel, int32_t voiceOut, uint16_t mix[AxVoice::kMixChannelCount], uint16_t* remote) const
{
    const VoiceOutParam& out = voiceOutParam[voiceOut];
    float main = 0.0f;
    float bus[kBusCount] = {};
    // Without bit 0 the main and aux levels stay 0, and so do all twelve volumes.
    if (outputLineFlag & 1) {
        main = mainSend * mainOutVolume;
        // Only this bus adds the voice out's own send, and the sum is limited: 0.7 + 0.5 counts as
        // 1. The aux levels follow the main output volume but not mainSend.
        bus[0] = std::clamp(out.fxSend + fxSend[0], 0.0f, 1.0f) * mainOutVolume;
        bus[1] = fxSend[1] * mainOutVolume;
        bus[2] = fxSend[2] * mainOutVolume;
    }
    const float remoteLevel = (outputLineFlag & 2) ? remoteSend * remoteOutVolume : 0.0f;

    const PanInfo info = PanInfoOf(panCurve);
    PanInfo surroundInfo;
    surroundInfo.curve = info.curve;
    const uint32_t mode = AxManager::GetInstance().GetOutputMode();
    float left;
    float right;
    float s = out.span + span;
    // Balance mode: channel 0 feeds only the left and channel 1 only the right, and the DPL2
    // reshaping is not applied.
    if (channelCount == 2 && panMode == 1) {
        const float x = out.pan + pan;
        left = channel == 0 ? Util::CalcPanRatio(std::clamp(x, -1.0f, 1.0f), info) : 0.0f;
        right = channel == 0 ? 0.0f : Util::CalcPanRatio(std::clamp(-x, -1.0f, 1.0f), info);
    } else {
        float x = pan + out.pan;
        // The two channels start at opposite ends: at pan 0.5 channel 0 sits at -0.5, while
        // channel 1 reaches 1.5 and is clamped to 1.
        if (channelCount == 2)
            x += channel == 0 ? -1.0f : 1.0f;
        // Changes s as well as x, so it must run before the front and rear gains are taken from s.
        if (mode == kOutputDpl2)
            ReshapeForDpl2(s, x);
        left = Util::CalcPanRatio(std::clamp(x, -1.0f, 1.0f), info);
        right = Util::CalcPanRatio(std::clamp(-x, -1.0f, 1.0f), info);
    }
    const float front = Util::CalcSurroundPanRatio(std::clamp(s, 0.0f, 2.0f), surroundInfo);
    const float rear = Util::CalcSurroundPanRatio(std::clamp(2.0f - s, 0.0f, 2.0f), surroundInfo);
    // Used where there is no left and right: mono output and the remote mix.
    const float centre = (left + right) / 2.0f;

    float v[AxVoice::kMixChannelCount] = {};
    const float levels[4] = {main, bus[0], bus[1], bus[2]};
    for (int32_t b = 0; b < 4; ++b) {
        float* slot = &v[b * 3];
        const float level = levels[b];
        switch (mode) {
        case kOutputSurround:
            slot[0] = left * front * level;
            slot[1] = right * front * level;
            slot[2] = rear * 0.70794576f * level;
            break;
        case kOutputDpl2:
            // Aux C's slots carry the right rear of main, A and B.
            if (b < 3) {
                slot[0] = left * front * level;
                slot[1] = right * front * level;
                slot[2] = left * rear * level;
            } else {
                // levels[3] is not read in this mode, so fxSend[2] has no effect on the result.
                slot[0] = right * rear * main;
                slot[1] = right * rear * bus[0];
                slot[2] = right * rear * bus[1];
            }
            break;
        case kOutputMono:
            // The third slot keeps its initial 0, as it does in the default mode.
            slot[0] = centre * level;
            slot[1] = centre * level;
            break;
        default:
            slot[0] = left * level;
            slot[1] = right * level;
            break;
        }
    }
    for (int32_t i = 0; i < AxVoice::kMixChannelCount; ++i)
        mix[i] = MixVolume(v[i]);
    *remote = MixVolume(remoteLevel * centre);
}

bool Voice::CalcMix()
{
    bool ramping = false;
    for (int32_t c = 0; c < channelCount; ++c)
        for (int32_t o = 0; o < voiceOutCount; ++o) {
            AxVoice* voice = axVoice[c][o];
            if (voice == nullptr)
                continue;
            uint16_t mix[AxVoice::kMixChannelCount];
            uint16_t remote[16] = {};
            CalcMixVolumes(c, o, mix, &remote[0]);
            // SetMix stands first so that it runs for every engine voice; with the operands
            // swapped, the first ramping one would short-circuit the rest.
            ramping = voice->SetMix(mix) || ramping;
            // With no line beyond the main one, the remote is switched off and its mix is not
            // sent.
            const bool toRemote = (outputLineFlag & ~1) != 0;
            voice->SetRemote(toRemote);
            if (toRemote)
                voice->SetRemoteMix(remote);
        }
    return ramping;
}

} // namespace mw::snd
