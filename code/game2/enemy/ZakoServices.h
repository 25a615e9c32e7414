#pragma once
// What the grunt uses of work that stands beside it: its AI states (the roster that fills its state
// table), the bullet lists of the shooting kinds, its two effects (the question mark and the no-guard
// glow) and its voices. Each is installed by its owner; until then the grunt's table stays empty, no
// bullet list is made, no effect shows and no voice plays. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class AiState;
class BulletHitList;
class Task;
class Zako;

class ZakoStateRoster {
public:
    // The state for index of grunt's table, or null for an empty entry. A member state is made for this
    // grunt alone (*member set; the grunt deletes it); a singleton is shared (*member cleared).
    virtual AiState* MakeState(Zako& grunt, int32_t index, bool* member) = 0;

protected:
    ~ZakoStateRoster() = default;
};

class ZakoBulletLists {
public:
    // A list of capacity live projectiles that hurt the player; null when none can be made.
    virtual BulletHitList* Create(int32_t capacity) = 0;
    virtual void Update(BulletHitList* list) = 0;
    virtual void Free(BulletHitList* list) = 0;

protected:
    ~ZakoBulletLists() = default;
};

class ZakoEffects {
public:
    // The bouncing question mark at a point (20 above the grunt), following and fading; null when none.
    virtual Task* CreateQuestionMark(const Vec3& at) = 0;
    virtual void MoveQuestionMark(Task* mark, const Vec3& at) = 0;
    // Fades the mark to nothing over frames; the effect then ends by itself.
    virtual void FadeQuestionMark(Task* mark, int32_t frames) = 0;
    // One frame of the streaks of an attack that cannot be guarded, from the actor's no-guard effect.
    virtual void EmitNoGuard(Actor& actor) = 0;
    // The actor's body glows in colour (0xRRGGBB) for frames.
    virtual void StartGlow(Actor& actor, int32_t frames, uint32_t colour) = 0;

protected:
    ~ZakoEffects() = default;
};

class ZakoVoices {
public:
    // The grunt's voice of kind for the playable character and its motion set; unless forced only through
    // the coordinator's voice gate.
    virtual void PlayVoice(Zako& grunt, int32_t kind, bool force) = 0;

protected:
    ~ZakoVoices() = default;
};

ZakoStateRoster& GetZakoStateRoster();
// The part of the roster that the grunt's damage, death, entrances, scares and scripts use (the table's
// other entries); the program's roster asks it for every index it does not fill itself.
ZakoStateRoster& GetZakoDamageAndEntranceStates();
void SetZakoDamageAndEntranceStates(ZakoStateRoster* states);
ZakoBulletLists& GetZakoBulletLists();
ZakoEffects& GetZakoEffects();
ZakoVoices& GetZakoVoices();
// Null puts back the ones that do nothing.
void SetZakoStateRoster(ZakoStateRoster* roster);
void SetZakoBulletLists(ZakoBulletLists* lists);
void SetZakoEffects(ZakoEffects* effects);
void SetZakoVoices(ZakoVoices* voices);
// Installs the program's voices.
void InstallZakoVoices();
// Installs the program's state roster (the fight's states; the others from the part above).
void InstallZakoStateRoster();
// Installs the program's damage, death, entrance, scare and scripted states.
void InstallZakoDamageAndEntranceStates();
