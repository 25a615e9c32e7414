/*
 * Ties motion names and frames to a shake number and an amplitude, and picks the rows for an
 * actor. The rows are constant data in arrays private to this source; GetMotionShakeTable chooses
 * one by actor kind and, for the player, by character, and Table hands back its address and
 * length. The arrays have no end marker, so a caller must stay within the count. The pointers stay
 * valid for the whole run and nothing has to be released.
 */
#include "game2/motion/MotionShakeTables.h"

namespace {

// The tables' 3.38 is the float two steps below the one nearest 3.38.
constexpr float kAmplitude338 = 0x1.b0a3d4p+1f;

// A name can have several rows: KELA32040 is listed at frame 44 and at 158, so a search has to go
// on after the first match. The rows are not sorted by name (KELA60402 comes after KELA92030),
// which rules out a binary search.
const MotionShakeEntry kTableA[] = {
    {"KELA56030", 14.0f, 3, 1.3f},
    {"KELA56130", 26.0f, 3, 1.3f},
    {"KELA55600", 24.0f, 3, 4.29f},
    {"KELA55500", 22.0f, 3, 2.21f},
    {"KELA60230", 12.0f, 4, 1.3f},
    {"KELA60240", 20.0f, 4, 1.3f},
    {"KELA60330", 46.0f, 3, 1.3f},
    {"KELA60340", 14.0f, 3, 1.3f},
    {"KELA60600", 38.0f, 3, 4.29f},
    {"KELA60630", 30.0f, 3, 4.29f},
    {"KELA60610", 24.0f, 4, kAmplitude338},
    {"KELA60620", 64.0f, 3, 4.29f},
    {"KELA60500", 26.0f, 3, 4.29f},
    {"KELA62030", 30.0f, 4, 2.21f},
    {"KELA60402", 10.0f, 3, 2.21f},
    {"KELA60422", 4.0f, 4, 2.21f},
    {"KELA61900", 12.0f, 4, 2.21f},
    {"KELA70230", 12.0f, 4, 1.3f},
    {"KELA70242", 12.0f, 3, 1.3f},
    {"KELA70331", 0.0f, 4, 1.3f},
    {"KELA70343", 2.0f, 3, 1.3f},
    {"KELA70600", 18.0f, 3, 4.29f},
    {"KELA70630", 14.0f, 3, 4.29f},
    {"KELA70610", 32.0f, 4, kAmplitude338},
    {"KELA70620", 12.0f, 4, kAmplitude338},
    {"KELA70640", 32.0f, 3, 4.29f},
    {"KELA70500", 32.0f, 4, kAmplitude338},
    {"KELA72030", 36.0f, 4, 2.21f},
    {"KELA70402", 8.0f, 4, 2.21f},
    {"KELA70403", 6.0f, 3, 2.21f},
    {"KELA70422", 4.0f, 4, 2.21f},
    {"KELA71920", 4.0f, 4, 2.21f},
    {"KELA80200", 40.0f, 3, 1.3f},
    {"KELA80210", 42.0f, 3, 1.3f},
    {"KELA80220", 36.0f, 3, 1.3f},
    {"KELA80230", 50.0f, 3, 2.21f},
    {"KELA80240", 70.0f, 3, 2.21f},
    {"KELA80300", 44.0f, 3, 1.3f},
    {"KELA80310", 50.0f, 3, 1.3f},
    {"KELA80320", 56.0f, 3, 1.3f},
    {"KELA80340", 54.0f, 3, 2.21f},
    {"KELA80600", 48.0f, 3, 4.29f},
    {"KELA80630", 38.0f, 3, 4.29f},
    {"KELA80610", 30.0f, 4, kAmplitude338},
    {"KELA80620", 46.0f, 4, kAmplitude338},
    {"KELA80500", 32.0f, 3, 4.29f},
    {"KELA82030", 30.0f, 3, 2.21f},
    {"KELA80402", 28.0f, 3, 2.21f},
    {"KELA80422", 4.0f, 4, 2.21f},
    {"KELA81900", 34.0f, 4, 2.21f},
    {"KELA91430", 16.0f, 3, 1.3f},
    {"KELA91440", 30.0f, 3, 1.3f},
    {"KELA91530", 24.0f, 3, 1.3f},
    {"KELA91540", 30.0f, 3, 1.3f},
    {"KELA91580", 60.0f, 3, 4.29f},
    {"KELA91590", 16.0f, 4, kAmplitude338},
    {"KELA91600", 60.0f, 3, 4.29f},
    {"KELA91610", 28.0f, 3, 4.29f},
    {"KELA91800", 36.0f, 3, 4.29f},
    {"KELA92030", 28.0f, 4, 2.21f},
    {"KELA60402", 10.0f, 3, 2.21f},
    {"KELA60422", 4.0f, 4, 2.21f},
    {"KELA91900", 22.0f, 4, 2.21f},
    {"KELA55800", 28.0f, 4, kAmplitude338},
    {"KELA30210", 0.0f, 1, 1.0f},
    {"KELA30260", 0.0f, 1, 1.0f},
    {"KELA30280", 0.0f, 1, 1.0f},
    {"KELA30300", 0.0f, 1, 1.0f},
    {"KELA30320", 0.0f, 1, 1.0f},
    {"KELA32040", 44.0f, 1, 0.5f},
    {"KELA32040", 158.0f, 1, 1.0f},
    {"KELA32050", 206.0f, 1, 1.0f},
    {"KELA45020", 164.0f, 1, 1.5f},
    {"KELA45010", 116.0f, 0, 1.0f},
    {"KELA45010", 306.0f, 1, 1.0f},
};

// The two rows of ZORA05530 differ in more than the frame: shake 4 at 3.38 on frame 24, shake 3 at
// 4.29 on frame 48.
const MotionShakeEntry kTableB[] = {
    {"ZORA03102", 22.0f, 4, 1.3f},
    {"ZORA03105", 40.0f, 3, 1.3f},
    {"ZORA03202", 46.0f, 3, 1.3f},
    {"ZORA03320", 28.0f, 3, 1.3f},
    {"ZORA03340", 52.0f, 3, 1.3f},
    {"ZORA05540", 52.0f, 3, 1.3f},
    {"ZORA05500", 46.0f, 3, 4.29f},
    {"ZORA05510", 40.0f, 3, 4.29f},
    {"ZORA05520", 40.0f, 4, kAmplitude338},
    {"ZORA05530", 24.0f, 4, kAmplitude338},
    {"ZORA05530", 48.0f, 3, 4.29f},
    {"ZORA03500", 32.0f, 3, 4.29f},
    {"ZORA05100", 6.0f, 3, 2.21f},
    {"ZORA03402", 18.0f, 4, 4.5f},
    {"ZORA03403", 18.0f, 4, 4.5f},
    {"ZORA03404", 20.0f, 3, 4.0f},
    {"ZORA03405", 8.0f, 4, 2.21f},
};

const MotionShakeEntry kTableC[] = {
    {"PIMA03130", 18.0f, 3, 1.3f},
    {"PIMA03220", 72.0f, 3, 1.3f},
    {"PIMA03400", 8.0f, 3, 2.21f},
    {"PIMA05500", 36.0f, 3, 4.29f},
    {"PIMA05510", 32.0f, 4, kAmplitude338},
    {"PIMA05520", 38.0f, 4, kAmplitude338},
    {"PIMA05530", 38.0f, 3, 4.29f},
};

// Chosen whatever the playable character is. Amplitudes differ widely from the player's for the
// same number: shake 1 is at 12 here and at most 1.5 in kTableA.
const MotionShakeEntry kTableD[] = {
    {"WX5A03500", 52.0f, 11, 1.0f},
    {"WX5A03600", 36.0f, 1, 12.0f},
    {"WX5A03610", 56.0f, 1, 12.0f},
    {"WX5A03620", 32.0f, 1, 12.0f},
    {"WX5A03630", 130.0f, 1, 12.0f},
    {"WX5A03640", 128.0f, 1, 12.0f},
    {"WX5A03650", 134.0f, 1, 12.0f},
};

// N comes from the array's type, so an added row changes the count with no other edit. The
// parameter must stay a reference to an array, as a plain pointer would lose the length.
template <int32_t N>
const MotionShakeEntry* Table(int32_t& count, const MotionShakeEntry (&table)[N])
{
    count = N;
    return table;
}

} // namespace

// count is written on each path, so it needs no value beforehand. Kind 1 with character 1 gives
// kTableB and 17; kind 1 with character 3 leaves the switch by default and gives null and 0.
const MotionShakeEntry* GetMotionShakeTable(int32_t& count, int32_t actorKind, int32_t playableCharacter)
{
    if (actorKind == kActorKindPlayer) {
        switch (playableCharacter) {
        case 0: return Table(count, kTableA);
        case 1: return Table(count, kTableB);
        case 2: return Table(count, kTableC);
        default: break;
        }
    } else if (actorKind == kActorKindShakingBoss) {
        return Table(count, kTableD);
    }
    count = 0;
    return nullptr;
}
