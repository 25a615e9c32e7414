/*
 * Adds reverberation to float samples. For each frame Process feeds one scaled mono input through
 * two banks of delay lines, left and right, then mixes their outputs with the dry signal. Setters
 * store scaled settings and call Update, which derives the values Process uses. The delay lines
 * carry over between calls, so one object holds the ringing of whatever passed through it before.
 */
#include "engine/audio/Freeverb.h"

#include "engine/audio/AudioStream.h"

Freeverb::Freeverb(float roomSizeValue, float dampingValue, float wetValue, float dryValue, float widthValue,
                   float modeValue)
    : roomSize(roomSizeValue * kRoomScale + kRoomOffset), damping(dampingValue * kDampScale),
      wet(wetValue * kWetScale), dry(dryValue * kDryScale), width(widthValue), mode(modeValue)
{
    // The lines start silent whatever the mode: a frozen reverb made here rings with nothing rather than
    // with whatever the memory held.
    float* next = lines;
    // Both channels' lines are carved one after another from the single block, which must hold the
    // sum of all lengths. The second channel's lines are longer by the spread, so the two banks
    // ring differently from the same input.
    for (uint32_t channel = 0; channel < 2; ++channel) {
        const uint32_t spread = channel * kStereoSpread;
        for (uint32_t i = 0; i < kCombs; ++i) {
            combs[channel][i] = {next, kCombLengths[i] + spread, 0, 0.0f};
            next += combs[channel][i].length;
        }
        for (uint32_t i = 0; i < kAllPasses; ++i) {
            allPasses[channel][i] = {next, kAllPassLengths[i] + spread, 0};
            next += allPasses[channel][i].length;
        }
    }
    Update();
}

void Freeverb::Update()
{
    // Width 1 gives wet1 = wet and wet2 = 0, keeping the banks apart; width 0 gives wet / 2 for
    // both, so the two sides carry the same reverb.
    wet1 = wet * (width / 2.0f + 0.5f);
    wet2 = wet * ((1.0f - width) / 2.0f);
    // Frozen, the combs write back exactly what they read and take in nothing new. Room size and
    // damping set meanwhile are stored and take effect once the mode drops below the threshold.
    if (mode >= kFreezeMode) {
        feedback = 1.0f;
        damp = 0.0f;
        inputGain = 0.0f;
    } else {
        feedback = roomSize;
        damp = damping;
        inputGain = kInputGain;
    }
}

void Freeverb::SetRoomSize(float value)
{
    roomSize = value * kRoomScale + kRoomOffset;
    Update();
}

void Freeverb::SetDamping(float value)
{
    damping = value * kDampScale;
    Update();
}

void Freeverb::SetWet(float value)
{
    wet = value * kWetScale;
    Update();
}

void Freeverb::SetDry(float value)
{
    dry = value * kDryScale;
    Update();
}

void Freeverb::SetWidth(float value)
{
    width = value;
    Update();
}

void Freeverb::SetMode(float value)
{
    mode = value;
    Update();
}

float Freeverb::GetTailSeconds() const
{
    const float userDamping = Damping();
    // The check avoids a division by zero; room size 0.5 with damping 0.25 gives 2 seconds.
    return userDamping != 0.0f ? RoomSize() / userDamping : 0.0f;
}

float Freeverb::Run(Comb* channelCombs, AllPass* channelAllPasses, float input, float feedback, float damp)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < kCombs; ++i) {
        Comb& comb = channelCombs[i];
        // The slot is read before it is overwritten, so it yields the sample stored one full line
        // length ago. The filter store smooths what is fed back: with damp 0.4, an output of 1
        // followed by 0 stores 0.6, then 0.24.
        const float y = comb.buffer[comb.position];
        comb.filterStore = y * (1.0f - damp) + comb.filterStore * damp;
        comb.buffer[comb.position] = input + comb.filterStore * feedback;
        comb.position = comb.position + 1 == comb.length ? 0 : comb.position + 1;
        sum += y;
    }
    for (uint32_t i = 0; i < kAllPasses; ++i) {
        AllPass& pass = channelAllPasses[i];
        const float b = pass.buffer[pass.position];
        pass.buffer[pass.position] = sum + b * 0.5f;
        // A lone 1 entering an empty line comes out at once as -1, then as 1 a line length later,
        // while 0.5 goes round again.
        sum = b - sum;
        pass.position = pass.position + 1 == pass.length ? 0 : pass.position + 1;
    }
    return sum;
}

void Freeverb::Process(const float* input, float* output, uint32_t bytes, const AudioStreamFormat& format)
{
    const bool mono = format.channels == 1;
    // Any channel count but 1 is read as interleaved stereo: 8192 bytes are 2048 mono or 1024
    // stereo frames.
    const uint32_t frames = bytes / (mono ? 4 : 8);
    for (uint32_t f = 0; f < frames; ++f) {
        const float left = mono ? input[f] : input[2 * f];
        const float right = mono ? input[f] : input[2 * f + 1];
        // A mono sample counts twice here, so it drives the banks as hard as a stereo frame with
        // equal sides. Both inputs are read before any output is written, so input and output may
        // be the same buffer.
        const float in = (left + right) * inputGain;
        const float accL = Run(combs[0], allPasses[0], in, feedback, damp);
        const float accR = Run(combs[1], allPasses[1], in, feedback, damp);
        if (mono) {
            output[f] = accL * wet1 + accR * wet2 + left * dry;
        } else {
            output[2 * f] = accL * wet1 + accR * wet2 + left * dry;
            output[2 * f + 1] = accR * wet1 + accL * wet2 + right * dry;
        }
    }
}
