// The gym's counter: the instance part of Gym (its levels and offers are with the training code).
#include <cstring>

#include "game2/jobmission/Gym.h"
#include "game2/jobmission/GymTraining.h"
#include "game2/menu/CounterWorld.h"
#include "game2/menu/GymTrainerTalkPoint.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr float kGymFadeOutSeconds = 0.5f;
constexpr float kGymFadeInSeconds = 0.3f;

// The cast is unchecked, so the step handlers may only be given the gym's own trainer. Null stays
// null, which the handlers test for.
GymTrainerTalkPoint* GymTrainerOf(NpcTalkPoint* talkPoint)
{
    return static_cast<GymTrainerTalkPoint*>(talkPoint);
}

// The stepper's handlers over the gym's trainer (the talk point they are given is always it).
int32_t GymAfterGreeting(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool)
{
    GymTrainerTalkPoint* trainer = GymTrainerOf(talkPoint);
    return trainer != nullptr ? GymConditions::AfterEnterTalk(*trainer, trainer->trainer, menu != nullptr) : -1;
}

int32_t GymAfterTimedTalk(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    GymTrainerTalkPoint* trainer = GymTrainerOf(talkPoint);
    return trainer != nullptr ? GymConditions::AfterTimedTalk(*trainer) : -1;
}

int32_t GymAfterFarewell(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    GymTrainerTalkPoint* trainer = GymTrainerOf(talkPoint);
    return trainer != nullptr ? GymConditions::AfterExitTalk(*trainer) : -1;
}

int32_t GymAfterClosing(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    GymTrainerTalkPoint* trainer = GymTrainerOf(talkPoint);
    return trainer != nullptr ? GymConditions::AfterFinalTalk(*trainer) : -1;
}

int32_t GymWhileTraining(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    GymTrainerTalkPoint* trainer = GymTrainerOf(talkPoint);
    if (trainer == nullptr)
        return -1;
    // The training and the selector belong to the gym and are reached through the trainer's owner
    // pointer, which must therefore be valid as long as the handler is set.
    return GymConditions::WhileTrainingRuns(*trainer->owner->training, trainer->owner->selector);
}

int32_t GymUntilTrained(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    GymTrainerTalkPoint* trainer = GymTrainerOf(talkPoint);
    return trainer != nullptr ? GymConditions::UntilTrainingFinished(*trainer->owner->training) : -1;
}

// The offers of the loaded stage's item records, read as the training menu reads them; false when any of
// the 14 records is missing.
bool GymMenuOffers(GymOffer out[Gym::kOfferCount])
{
    WmMenuWorld& world = GetWmMenuWorld();
    const WmItemData data = FindWmItemData(world.StageEntry("SHOP_DATA"), world.Language());
    WmItemRecord record;
    for (int32_t i = 0; i < Gym::kOfferCount; ++i) {
        // One missing record fails the whole read, but the entries before it are already written:
        // a gap at index 5 leaves offers 0 to 4 filled. The result therefore has to travel with
        // the array.
        if (!data.Read(Gym::kOfferOffset, i, &record))
            return false;
        // The destination's size sets the byte count, so record.name must be at least as long as
        // the offer's text.
        std::memcpy(out[i].text, record.name, sizeof out[i].text);
        out[i].itemCode = record.code;
        out[i].price = record.price;
        out[i].missionBound = record.availability;
    }
    return true;
}

} // namespace

// The trainer keeps this pointer back to the gym, so a Gym must stay at the address where it was
// built.
Gym::Gym() : trainer(std::make_unique<GymTrainerTalkPoint>(this)), training(std::make_unique<GymTraining>())
{
    selector.Init();
}

// Defined here, where the trainer and training classes are complete, because their unique_ptr
// members need that to delete them.
Gym::~Gym() = default;

// Sets the handler that waits for a scene; the caller starts the scene itself with a Talk call
// right after. False for hidden does not show the player, it leaves the visibility as it was.
void Gym::BeginScene(TalkStepHandler handler, bool hidden)
{
    stepper.SetHandler(handler, trainer.get());
    if (hidden)
        GetNpcTalkWorld().SetPlayerVisible(false);
}

bool Gym::Enter()
{
    if (stepper.handler != nullptr)
        return false;
    timer.Request(1, 0.0f, 0.0f);
    stepper.openMenu = stepper.closeMenu = stepper.finished = 0;
    choice = kChoiceNone;
    CounterWorld& world = GetCounterWorld();
    world.SetBattleMode(false);
    world.CloseHud();
    const uint32_t music = world.StageMusicHandle();
    // A handle that is 0 or no longer valid is not taken over, and musicHandle then keeps the
    // value it had.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && music != 0 && slots->IsValid(music))
        musicHandle = music;
    // allClear and noOffer are settled once per visit, before the greeting, and read in state 1.
    // allClear needs both levels at the maximum; one at the maximum alone does not count.
    trainer->trainer.allClear = GetStaminaLevel() == kMaxLevel && GetMuscleLevel() == kMaxLevel ? 1 : 0;
    GymOffer offers[kOfferCount];
    const bool read = GymMenuOffers(offers);
    trainer->trainer.noOffer = CannotAffordTraining(offers, read) ? 1 : 0;
    BeginScene(GymAfterGreeting, false);
    trainer->trainer.TalkEnter();
    return true;
}

// A state machine that moves on only when the stepper reports its step done. A visit with training
// runs through the states 1, 2, 4, 3, 5, 6, 7, 8, 0, so the numbers are not in playing order.
// Leaving from the menu goes from 2 to 7, and a greeting that leads to no menu goes from 1 to 7.
void Gym::Update(WmMenuManager* menu)
{
    stepper.Step(menu);
    selector.Step();
    timer.Advance();
    if (stepper.stepDone == 0)
        return;
    GymTrainer& talk = trainer->trainer;
    CounterWorld& world = GetCounterWorld();
    GameSoundSlots* slots = GetGameSoundSlots();
    switch (timer.state) {
    case 1:
        if (talk.allClear != 0) {
            // With both levels at the maximum the visit skips the menu and the farewell and goes
            // straight to the closing scene.
            timer.Request(7, 0.0f, 0.0f);
        } else if (talk.noOffer != 0) {
            BeginScene(GymAfterFarewell, true);
            talk.TalkExit();
            timer.Request(7, 0.0f, 0.0f);
        } else {
            choice = kChoiceNone;
            stepper.SetHandler(TalkSteps::RunMenu, trainer.get());
            timer.Request(2, 0.0f, 0.0f);
        }
        break;
    case 2:
        // The gimmick copies the menu's choice into the gym only after gym.Update has returned, so
        // this state can be reached with kChoiceNone. It then asks for no new state and waits for
        // a later frame.
        if (choice == kChoiceStamina || choice == kChoiceMuscle) {
            BeginScene(GymAfterTimedTalk, true);
            talk.TalkChoice(choice);
            timer.Request(4, 0.0f, 0.0f);
        } else if (choice == kChoiceLeave) {
            BeginScene(GymAfterFarewell, true);
            talk.TalkExit();
            timer.Request(7, 0.0f, 0.0f);
        }
        break;
    case 4:
        selector.FadeOut(kGymFadeOutSeconds, MenuSelector::kSilence);
        // Everything but stamina starts the muscle job, which holds because state 2 lets only
        // these two choices through.
        training->Start(choice == kChoiceStamina ? GymTraining::kStaminaJob : GymTraining::kMuscleJob);
        stepper.SetHandler(GymWhileTraining, trainer.get());
        timer.Request(3, 0.0f, 0.0f);
        break;
    case 3:
        // Leaving without a Request keeps state 3, so the music's pause and the restored levels
        // wait for the end of the screen fade.
        if (!world.ScreenFadeDone())
            break;
        if (slots != nullptr && musicHandle != 0)
            slots->Pause(musicHandle, true, 0);
        // The training plays at full volume.
        selector.RestoreLevels();
        stepper.SetHandler(GymUntilTrained, trainer.get());
        timer.Request(5, 0.0f, 0.0f);
        break;
    case 5:
        if (slots != nullptr && musicHandle != 0)
            slots->Pause(musicHandle, false, 0);
        // Ending the pause cannot bring back a handle that died during the training. In that case,
        // or with no slots or no handle, the stage's music is started again and its new handle
        // kept.
        if (slots == nullptr || musicHandle == 0 || !slots->IsValid(musicHandle))
            musicHandle = world.RestartStageMusic();
        selector.FadeIn(kGymFadeInSeconds);
        BeginScene(GymAfterTimedTalk, false);
        // The outcome is read after GymUntilTrained has reported the training finished, so the
        // result scene speaks of this session.
        talk.TalkResult(training->outcome);
        timer.Request(6, 0.0f, 0.0f);
        break;
    case 6:
        BeginScene(GymAfterFarewell, true);
        talk.TalkExit();
        timer.Request(7, 0.0f, 0.0f);
        break;
    case 7:
        BeginScene(GymAfterClosing, true);
        talk.TalkFinal();
        timer.Request(8, 0.0f, 0.0f);
        break;
    case 8:
        // The visit counts as running while a handler is set, so clearing the stepper is what lets
        // Enter start the next one. The player's visibility and battle mode are given back in the
        // same step.
        stepper.Clear();
        timer.Request(0, 0.0f, 0.0f);
        GetNpcTalkWorld().SetPlayerVisible(true);
        world.SetBattleMode(true);
        world.ClearTalkSceneFlag();
        break;
    default:
        break;
    }
}
