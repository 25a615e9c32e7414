/*
 * Steps a volume level, held in tenths of a decibel, through attack, hold, decay and sustain, and
 * lowers it at a constant rate once the status is release. The setters turn parameters into rates,
 * a time or a level index, and Update applies them according to the status. Update goes from
 * attack as far as sustain by itself, while release is entered only through SetStatus. Reset
 * restarts the course and keeps the rates, whereas Init sets those back too.
 */
#include "mw/snd/EnvGenerator.h"

#include <cmath>

#include "mw/db/DbCheck.h"

namespace mw::snd {

namespace {

// Indexed by the attack parameter. The level is multiplied by the entry each millisecond, so a
// smaller entry rises faster: from -904, entry 126 (0.329877) passes -1/32 in the 10th
// millisecond, and entry 127, which is 0, does so in the first.
const float kAttackTable[128] = {
    0.9992175f, 0.9984326f, 0.9976452f, 0.9968553f, 0.9960629f, 0.9952679f, 0.9944704f, 0.9936704f, //
    0.9928677f, 0.9920625f, 0.9912546f, 0.9904441f, 0.9896309f, 0.9888151f, 0.9879965f, 0.9871752f, //
    0.9863512f, 0.9855244f, 0.9846949f, 0.9838625f, 0.9830273f, 0.9821893f, 0.9813483f, 0.9805045f, //
    0.9796578f, 0.9788081f, 0.9779555f, 0.9770999f, 0.9762413f, 0.9753797f, 0.974515f, 0.9736472f,   //
    0.9727763f, 0.9719023f, 0.9710251f, 0.9701448f, 0.9692612f, 0.9683744f, 0.9674844f, 0.966591f,   //
    0.9656944f, 0.9647944f, 0.963891f, 0.9629842f, 0.962074f, 0.9611604f, 0.9602433f, 0.9593226f,    //
    0.9583984f, 0.9574706f, 0.9565392f, 0.9556042f, 0.9546655f, 0.9537231f, 0.9527769f, 0.951827f,   //
    0.9508732f, 0.9499157f, 0.9489542f, 0.9479888f, 0.9470195f, 0.9460462f, 0.9450689f, 0.9440875f, //
    0.943102f, 0.9421124f, 0.9411186f, 0.9401206f, 0.9391184f, 0.9381118f, 0.9371009f, 0.9360856f,  //
    0.9350659f, 0.9340417f, 0.9330131f, 0.9319798f, 0.930942f, 0.9298995f, 0.9288523f, 0.9278004f,  //
    0.9267436f, 0.9256821f, 0.9246156f, 0.9235442f, 0.9224678f, 0.9213864f, 0.9202998f, 0.9192081f, //
    0.9181112f, 0.9170091f, 0.9159016f, 0.9147887f, 0.9136703f, 0.9125465f, 0.9114171f, 0.9102821f, //
    0.9091414f, 0.9079949f, 0.9068427f, 0.9056845f, 0.9045204f, 0.9033502f, 0.902174f, 0.9009916f,  //
    0.8998029f, 0.898608f, 0.8974066f, 0.8961988f, 0.8949844f, 0.8900599f, 0.8824622f, 0.8759247f,  //
    0.8691861f, 0.8636406f, 0.8535788f, 0.8430189f, 0.8286135f, 0.8149099f, 0.8002172f, 0.7780663f, //
    0.755475f, 0.7242125f, 0.6828239f, 0.6329169f, 0.5592135f, 0.4551411f, 0.329877f, 0.0f,         //
};

// 400 log10(i / 127), nearest integer, for i >= 2; the two lowest levels are fixed.
struct DecibelSquareTable {
    int16_t entries[128];
    DecibelSquareTable()
    {
        // The formula would need log10(0) for level 0 and would drop to about -842 for level 1.
        // These two values carry on from the -721 of level 2 instead.
        entries[0] = -723;
        entries[1] = -722;
        for (int i = 2; i < 128; ++i)
            entries[i] = int16_t(std::lround(400.0 * std::log10(i / 127.0)));
    }
};

// A parameter outside 0..127 is reported by the caller's check and taken at the nearest end.
int32_t Clamp127(int32_t x)
{
    return x < 0 ? 0 : x > 127 ? 127 : x;
}

} // namespace

EnvGenerator::EnvGenerator()
{
    Init();
}

void EnvGenerator::Init(float initialDecibels)
{
    Reset(initialDecibels);
    // The same rates as the setters give for attack, decay, sustain and release 127 and hold 0.
    attack = 0.0f;
    hold = 0;
    decay = 65535.0f;
    release = 65535.0f;
    sustain = 127;
}

void EnvGenerator::Reset(float initialDecibels)
{
    status = kAttack;
    value = initialDecibels * 10.0f;
    holdCounter = 0;
}

void EnvGenerator::SetAttack(int32_t attack)
{
    MW_MINMAX_ASSERT(attack, 0, 127);
    this->attack = kAttackTable[Clamp127(attack)];
}

void EnvGenerator::SetHold(int32_t hold)
{
    MW_MINMAX_ASSERT(hold, 0, 127);
    const int32_t h = Clamp127(hold) + 1;
    // The integer division drops the fraction: 2 gives 9 / 4 = 2 ms. The largest result, 4096,
    // fits the 16-bit field.
    this->hold = uint16_t(h * h / 4);
}

void EnvGenerator::SetDecay(int32_t decay)
{
    MW_MINMAX_ASSERT(decay, 0, 127);
    this->decay = CalcRelease(Clamp127(decay));
}

void EnvGenerator::SetSustain(int32_t sustain)
{
    MW_MINMAX_ASSERT(sustain, 0, 127);
    this->sustain = uint8_t(Clamp127(sustain));
}

void EnvGenerator::SetRelease(int32_t release)
{
    MW_MINMAX_ASSERT(release, 0, 127);
    this->release = CalcRelease(Clamp127(release));
}

float EnvGenerator::GetValue() const
{
    // Until the first Update the value is still the start level, -904 by default, which an instant
    // attack must not show.
    if (status == kAttack && attack == 0.0f)
        return 0.0f;
    return value / 10.0f;
}

void EnvGenerator::Update(int32_t milliseconds)
{
    int32_t m = milliseconds;
    switch (status) {
    case kAttack:
        while (m > 0) {
            value *= attack;
            --m;
            // Multiplying only brings the level nearer to 0, so anything within 1/32 of a tenth of
            // a decibel counts as full volume.
            if (value > -1.0f / 32.0f) {
                // The hold starts with the next frame: the rest of this one is not carried over.
                value = 0.0f;
                status = kHold;
                holdCounter = hold;
                return;
            }
        }
        return;
    case kHold:
        if (holdCounter > m) {
            holdCounter = uint16_t(holdCounter - m);
            return;
        }
        // Time left over from the hold goes to the decay: with 2 ms of hold left in a 5 ms frame,
        // the decay gets 3 ms. A hold of 0 gives it the whole frame.
        m -= holdCounter;
        holdCounter = 0;
        status = kDecay;
        [[fallthrough]];
    case kDecay: {
        value -= float(m) * decay;
        const float level = float(CalcDecibelSquare(sustain));
        // An overshoot is cut back, so even a rate of 65535 ends exactly on the sustain level.
        if (value < level) {
            value = level;
            status = kSustain;
        }
        return;
    }
    case kSustain:
        return;
    case kRelease:
        value -= 5.0f * release;
        return;
    }
}

// The ranges join closely: 49 gives 99 / 640 = 0.155, 50 gives 60 / 76 / 5 = 0.158, and 125 gives
// 12. At 126 the divisor would be 0, so 126 and 127 are answered first.
float EnvGenerator::CalcRelease(int32_t release)
{
    if (release >= 127)
        return 65535.0f;
    if (release == 126)
        return 24.0f;
    if (release >= 50)
        return 60.0f / float(126 - release) / 5.0f;
    return float(2 * release + 1) / 128.0f / 5.0f;
}

int16_t EnvGenerator::CalcDecibelSquare(int32_t scale)
{
    // Built on the first call and shared by all generators from then on.
    static const DecibelSquareTable table;
    MW_MINMAX_ASSERT(scale, 0, 127);
    return table.entries[Clamp127(scale)];
}

} // namespace mw::snd
