// The program's grunt state roster: the fight's states by table index, the others from the damage and
// entrance part. Member states are made for each grunt, which deletes them; singletons are shared.
#include "game2/enemy/ZakoServices.h"
#include "game2/enemy/ZakoStates.h"

namespace {

// Creates a fresh object on every call and sets the flag along with it. That flag is the grunt's
// only sign that it owns the result and must delete it, so a per-grunt state has to be returned
// through here and not with a bare new.
template <class State>
AiState* Member(bool* member)
{
    *member = true;
    return new State();
}

class ZakoStateRosterOfPlay final : public ZakoStateRoster {
public:
    // The flag starts out false, so the singleton cases can return at once. Were it left true for
    // one of them, a grunt would delete a state that the other grunts still use.
    AiState* MakeState(Zako& grunt, int32_t index, bool* member) override
    {
        *member = false;
        switch (index) {
        case 1:
            return &ZakoGlobalState::Instance();
        case 2:
            return &ZakoCloseState::Instance();
        case 3:
            return &ZakoObservState::Instance();
        case 4:
            return &ZakoSideMoveState::Instance();
        case 5:
            return Member<ZakoCloseBeforeAttackState>(member);
        case 6:
            return Member<ZakoAwayAfterAttackState>(member);
        case 7:
            return Member<ZakoStepInAttackState>(member);
        case 8:
            return Member<ZakoComboAttackState>(member);
        case 9:
            return &ZakoRunAwayState::Instance();
        case 10:
            return Member<ZakoDefenceState>(member);
        case 11:
            return Member<ZakoRandomMoveState>(member);
        case 12:
            return Member<ZakoEvacuateState>(member);
        case 16:
            return &ZakoGuardState::Instance();
        case 19:
            return &ZakoGetPcBehindState::Instance();
        case 20:
            return &ZakoGoToFightLineState::Instance();
        case 21:
            return &ZakoOutFieldState::Instance();
        case 22:
            return &ZakoCautionState::Instance();
        case 24:
            return Member<ZakoPressureState>(member);
        case 25:
            return &ZakoPathFindToPcState::Instance();
        case 26:
            return Member<ZakoWayPointMoveState>(member);
        case 27:
            return Member<ZakoLeadWayPointMoveState>(member);
        case 28:
            return Member<ZakoFixTurretState>(member);
        case 29:
            return Member<ZakoWayPointMoveAfterPopState>(member);
        case 30:
            return Member<ZakoDownAttackState>(member);
        default:
            // Takes the indices without a case above, such as 0, 13 to 15, 17, 18, 23 and those
            // past 30. The flag pointer goes along so that the other roster can report ownership
            // of what it makes.
            return GetZakoDamageAndEntranceStates().MakeState(grunt, index, member);
        }
    }
};

} // namespace

void InstallZakoStateRoster()
{
    // A function-local static outlives this call, so the registered pointer stays valid, and a
    // repeated call registers the same object again.
    static ZakoStateRosterOfPlay roster;
    SetZakoStateRoster(&roster);
}
