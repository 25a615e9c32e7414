// The program's part of the grunt's state roster for the damage, death, entrance, scare and scripted states:
// the table entries the fight's roster leaves to it. Member states are made for each grunt, which deletes
// them; singletons are shared.
#include "game2/enemy/ZakoDamageStates.h"
#include "game2/enemy/ZakoEntranceStates.h"
#include "game2/enemy/ZakoServices.h"

namespace {

// Turns a state index into the object that runs that state. The roster class answers through one
// switch: member states go through this helper, which raises the ownership flag and allocates a
// new object, while singletons are returned by address with the flag left false. The install
// function registers one roster that stays alive after the call.
template <class State, class... Args>
AiState* Member(bool* member, Args... args)
{
    *member = true;
    return new State(args...);
}

class ZakoDamageAndEntranceRoster final : public ZakoStateRoster {
public:
    AiState* MakeState(Zako&, int32_t index, bool* member) override
    {
        *member = false;
        // The flag is already false here, so a singleton or a null result counts as not owned.
        // Index 31 yields a new scare state built with 31 and sets the flag.
        switch (index) {
        case 0:
            return &ZakoIdleState::Instance();
        case 13:
            return Member<ZakoDamageState>(member);
        case 14:
            return Member<ZakoThroughDamageState>(member);
        case 15:
            return Member<ZakoDownDamageState>(member);
        case 17:
            return &ZakoDyingState::Instance();
        case 18:
            return &ZakoStandStillState::Debug();
        case 23:
            return &ZakoStandStillState::NoProc();
        case 31:
        case 32:
        case 33:
        case 34:
            return Member<ZakoScareState>(member, index);
        case 35:
            return Member<ZakoPerformIllState>(member);
        case 36:
            return Member<ZakoReleaseWaitIdleState>(member);
        case 37:
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
            return Member<ZakoPoseEntranceState>(member, index);
        case 43:
            return Member<ZakoCarEntranceState>(member);
        case 44:
            return Member<ZakoJumpOffState>(member);
        case 45:
            return Member<ZakoBreakObjectsState>(member);
        // Indices 46 and 47 share one class and differ in the bool given to its constructor.
        case 46:
            return Member<ZakoVehicleEntranceState>(member, true);
        case 47:
            return Member<ZakoVehicleEntranceState>(member, false);
        case 49:
            return &ZakoUnderControlMoveState::Instance();
        case 50:
            return Member<ZakoUnderControlAttackState>(member);
        // An index without an entry, such as 16 or 48, gives null, which the caller must expect.
        default:
            return nullptr;
        }
    }
};

} // namespace

void InstallZakoDamageAndEntranceStates()
{
    static ZakoDamageAndEntranceRoster roster;
    SetZakoDamageAndEntranceStates(&roster);
}
