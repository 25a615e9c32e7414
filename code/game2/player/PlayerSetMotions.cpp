// The player's loaders, one frame at a time: the set-motion list of the current motion set, the set's sound
// group, then the equipment parts. Each retries a step that cannot go on yet on the next frame.
#include <cstdio>

#include "game2/player/Player.h"
#include "game2/player/PlayerSetMotionList.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/SoundGroupPort.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

// The sound group of each motion set.
constexpr int32_t kSetSoundGroups[6] = {2, 3, 4, 5, 7, 8};
constexpr int32_t kEquipSlots = 9;
constexpr int32_t kLeftBladeSlot = 8;
// Blade 1 rests on its open pose, held at the length of its closed one.
constexpr int32_t kOpenBladeMotion = 368;
constexpr int32_t kClosedBladeMotion = 369;

int32_t CharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

} // namespace

void Player::GetSetMotionListName(char* buffer, size_t size) const
{
    const int32_t character = CharacterIndex();
    if (character == 1)
        snprintf(buffer, size, "CHR/RUZ0010.rsl");
    else if (character == 2)
        snprintf(buffer, size, "CHR/HEN0010.rsl");
    else
        snprintf(buffer, size, "CHR/KEL001%d.rsl", GetMotionSet());
}

void Player::ReleaseSetMotions()
{
    if (setMotions != nullptr) {
        for (int32_t i = 0; i < setMotionCount && i < kSetMotionCapacity; ++i) {
            ReleaseMotionLater(setMotions[i]);
            setMotions[i] = nullptr;
        }
    }
    setMotionTable = nullptr;
    setMotionCount = 0;
}

bool Player::StepSetMotionLoader()
{
    switch (setMotionState) {
    case 0:
        if (equipSlots[0].model == nullptr)
            return true;
        setMotionRequest = new GcFile;
        setMotionState = 1;
        [[fallthrough]];
    case 1: {
        if (!setMotionRequest->IsOpen()) {
            char name[64];
            GetSetMotionListName(name, sizeof name);
            if (!setMotionRequest->Open(name))
                return true;
        }
        setMotionLength = setMotionRequest->GetAlignedLength();
        // A list longer than the set's buffer is not read at all: it goes the way of a bad list below.
        if (setMotionLength <= kSetMotionFileSize && setMotionFile != nullptr) {
            if (setMotionRequest->ReadAsync(setMotionFile, 0, -1, -1) == nullptr)
                return true;
        }
        setMotionState = 2;
        [[fallthrough]];
    }
    case 2:
        if (setMotionRequest->State() != kGcFileOpen)
            return true;
        if (setMotionRequest->ReadFailed()) {
            // Nothing was read: the list is opened again, as one that is not there yet.
            setMotionRequest->Close();
            setMotionState = 1;
            return true;
        }
        setMotionRequest->Close();
        setMotionState = 3;
        [[fallthrough]];
    case 3: {
        ReleaseSetMotions();
        // A refused list leaves the set empty rather than the loader stuck: the player keeps its common
        // motions and every set motion it asks for is refused.
        const int32_t count = setMotions == nullptr ? -1
                                                    : SetMotionList::Build(setMotionFile, setMotionLength,
                                                                           kSetMotionFileSize, setMotions,
                                                                           kSetMotionCapacity, &setMotionTable);
        setMotionCount = int16_t(count > 0 ? count : 0);
        clashMarker = 0;
        setMotionRequest->DeleteThis();
        setMotionRequest = nullptr;
        setMotionState = 4;
        CreateBladeEffects(0);
        CreateBladeAura(0);
        const bool hero = CharacterIndex() == 0;
        if (hero && equipSlots[0].itemCode == 3) {
            CreateBladeEffects(kLeftBladeSlot);
            CreateBladeAura(kLeftBladeSlot);
        }
        if (hero && equipSlots[0].itemCode == 1)
            PlayWeaponMotion(WeaponMotionEnd(kClosedBladeMotion), kOpenBladeMotion);
        // The blade hangs where the stance has it; it shows unless a set-up hid it for this one load.
        if (bladeDrawn == 0)
            SheatheWeaponNow(1);
        else
            DrawWeaponNow(1);
        if (weaponHiddenOnLoad == 0)
            SetWeaponVisible(true);
        else
            weaponHiddenOnLoad = 0;
        return false;
    }
    case 4:
        return false;
    default:
        return true;
    }
}

bool Player::StepSoundGroupLoader()
{
    SoundGroupPort* sound = MainPortSet.soundGroups;
    // Without a sound system there is no group to wait for.
    if (sound == nullptr) {
        bladeSoundState = 2;
        return false;
    }
    if (bladeSoundState == 0 && !sound->IsLoadBusy()) {
        const int32_t group = kSetSoundGroups[GetMotionSet()];
        if (sound->RequestLoadGroup(group, false)) {
            bladeSoundState = 1;
            bladeSoundGroup = group;
        }
    }
    if (bladeSoundState == 1 && !sound->IsLoadBusy())
        bladeSoundState = 2;
    return bladeSoundState != 2;
}

bool Player::UpdateResourceLoading()
{
    bool loading = StepSetMotionLoader();
    loading = StepSoundGroupLoader() || loading;
    for (int32_t slot = 0; slot < kEquipSlots; ++slot)
        loading = StepEquipSlot(slot) || loading;
    return loading;
}
