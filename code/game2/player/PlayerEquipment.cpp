// What the hero wears and owns: item codes to equipment slots, equipping, the 200-entry item locker, the
// special jacket and its body, the part file names, readiness and the weapon rack on the body model.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game2/effect/EffectServices.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerPartNames.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/SoundGroupPort.h"

namespace {

// Maps item codes to equipment slots and keeps the worn parts, the locker and the weapon rack in
// step. Equipping stores a code in a slot and sets its state to 5; StepEquipSlot then reads the
// files over later frames and asks back here for the file names and whether the model must change.
// State 10 is a slot at rest, the only state in which a new item is accepted. A blade change also
// resets the sound and set-motion states that the readiness test waits for.
constexpr int32_t kNoSlot = -1;
// The slot of each part letter index. Letter indices 8 to 21 and 24 name no slot a player has (the text's
// own table sends them to slot 9 and -1); they are refused here so no script code reaches past the slots.
constexpr int8_t kSlotOfLetter[32] = {0,  1,  2,  3,  4,  5,  7,  6,  -1, -1, -1, -1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, 0,  0,  -1, 3,  1,  6,  2,  5,  4,  0};
constexpr int32_t kSpecialJacket = 2072;
constexpr int32_t kJacketSlot = 2;
constexpr int32_t kEquipBodySlot = 6;
constexpr int32_t kEquipLeftBladeSlot = 8;
// Jackets worn over the second body, and those that need the first.
constexpr int32_t kSecondBodyJackets[] = {6686738, 7800851, 8914964};
// These codes and the three above hold 2 in bits 10 to 14, which is the jacket slot's letter
// index: 2071 >> 10 is 2.
constexpr int32_t kFirstBodyItems[] = {2071, 1116174, 2230287, 3344406, 4458512, 5572625, 10029077};

int32_t EquipCharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

template <size_t N>
bool OneOf(int32_t code, const int32_t (&codes)[N])
{
    for (int32_t c : codes)
        if (c == code)
            return true;
    return false;
}

// The six characters of a loaded model's name that say which model it is ("KELT00", "OBJ110").
bool SameType(const PlayerEquipSlot& slot, const char* type)
{
    return std::strncmp(slot.name, type, 6) == 0;
}

} // namespace

// Bits 10 to 14 of the code are the part letter index. 2072 gives 2, the jacket slot; the blades,
// codes 0 to 3, give 0. The mask keeps the index inside the 32 entries even for a negative code.
int32_t Player::GetEquipSlotOfItem(int32_t code)
{
    return kSlotOfLetter[(uint32_t(code) >> 10) & 31u];
}

bool Player::SetEquipItem(int32_t code, bool keepOld, bool keepInLocker)
{
    // -1 means no item and must be refused before the lookup: its bits give letter index 31, which
    // the table maps to slot 0.
    if (code == -1)
        return false;
    const int32_t slotIndex = GetEquipSlotOfItem(code);
    if (slotIndex < 0 || slotIndex > kEquipLeftBladeSlot)
        return false;
    PlayerEquipSlot& slot = equipSlots[slotIndex];
    // A slot still loading refuses the item: the loader reads itemCode once for the texture name
    // and again for the model name, so a change in between could mix two items.
    if ((slotIndex == 0 && bladeSoundState != 2) || slot.itemCode == code || slot.state != 10)
        return false;
    if (!keepOld && slot.itemCode != -1)
        AddItemToLocker(slot.itemCode);
    if (slotIndex == 0 && slot.model != nullptr) {
        KillBladeEffects();
        ReleaseBladeSoundGroup();
    }
    slot.itemCode = code;
    // In both jacket cases SetSpecialJacket restarts the load itself, along with the flag that the
    // file names depend on.
    if (slotIndex == kJacketSlot && specialJacket != 0) {
        SetSpecialJacket(false);
    } else if (slotIndex == kJacketSlot && code == kSpecialJacket) {
        SetSpecialJacket(true);
    } else {
        slot.state = 5;
        if (slotIndex == 0) {
            // The left blade follows the right one. It has no texture to read, so the loader takes
            // it from 5 to 0 and, unless the motion set is 3, straight on to 10.
            equipSlots[kEquipLeftBladeSlot].itemCode = code;
            equipSlots[kEquipLeftBladeSlot].state = 5;
        }
    }
    if (!keepInLocker)
        RemoveLockerItem(code);
    if (slotIndex == 0) {
        // Set here as well because ReleaseBladeSoundGroup is not called when the slot had no model
        // yet.
        bladeSoundState = 0;
        setMotionState = 5;
        lastBladeType = code;
    }
    return true;
}

void Player::KillBladeEffects()
{
    for (int32_t hand = 0; hand < 2; ++hand) {
        if (bladeTrails[hand] != nullptr)
            bladeTrails[hand]->Kill();
        if (bladeTracks[hand] != nullptr)
            bladeTracks[hand]->Kill();
        if (heatEffects[hand] != nullptr)
            heatEffects[hand]->Kill();
        bladeTrails[hand] = nullptr;
        bladeTracks[hand] = nullptr;
        heatEffects[hand] = nullptr;
    }
    KillBladeAura(0);
    KillBladeAura(1);
    // The trail's image lives in the set-motion list, which is read again after a blade change.
    GcTexture::Release(&trailTexture);
    trailTexture = GcTexture();
}

void Player::ReleaseBladeSoundGroup()
{
    if (bladeSoundState != 2)
        return;
    // The release is committed at once: a release left pending keeps the sound loader busy, which holds the
    // next blade's group and a stage's unload waiting for ever.
    if (SoundGroupPort* sound = MainPortSet.soundGroups; sound != nullptr && bladeSoundGroup != -1) {
        sound->ReleaseGroup(bladeSoundGroup);
        sound->ArmReload();
    }
    bladeSoundGroup = -1;
    bladeSoundState = 0;
}

// Returns false if the flag already has that value. A jacket in the middle of a load only gets
// reloadPending, which StepEquipSlot turns into a fresh start after the model is built. The body
// is left to NeedsModelReload.
bool Player::SetSpecialJacket(bool on)
{
    if ((specialJacket != 0) == on)
        return false;
    PlayerEquipSlot& jacket = equipSlots[kJacketSlot];
    if (jacket.state != 10)
        jacket.reloadPending = 1;
    else if (jacket.reloadPending == 0)
        jacket.state = 5;
    specialJacket = on ? 1 : 0;
    return true;
}

// Asked by StepEquipSlot once the new texture is in; false means only the texture is swapped. It
// is more than a test: it can also send the body slot into a reload.
bool Player::NeedsModelReload(int32_t slotIndex)
{
    if (slotIndex == 7)
        return false;
    if (slotIndex == 0 || slotIndex == kEquipLeftBladeSlot)
        return true;
    const PlayerEquipSlot& slot = equipSlots[slotIndex];
    if (slot.model == nullptr)
        return true;
    char name[64];
    GetPartModelName(slotIndex, false, name, sizeof name);
    const PlayerEquipSlot& jacket = equipSlots[kJacketSlot];
    PlayerEquipSlot& body = equipSlots[kEquipBodySlot];
    // In "CHR/KELT04.GM2" index 9 is the 4, the last of the six type characters, as is
    // slot.name[5]. If they agree, a reload is needed only when the loaded jacket or body does not
    // match the special jacket flag.
    if (std::strlen(name) > 9 && name[9] == slot.name[5]) {
        if (specialJacket != 0)
            return !SameType(jacket, "KELJ0A") ? true : !SameType(body, "KELT04");
        return SameType(jacket, "KELJ0A") || SameType(body, "KELT04");
    }
    bool bodyFits = true;
    if (specialJacket != 0)
        bodyFits = SameType(body, "KELT04");
    else if (OneOf(slot.itemCode, kSecondBodyJackets))
        bodyFits = SameType(body, "KELT02");
    else if (OneOf(slot.itemCode, kFirstBodyItems))
        bodyFits = SameType(body, "KELT00");
    if (!bodyFits) {
        // State 0 skips the texture steps: only the body's model changes, and OnPartModelBuilt
        // puts the texture it already has on the new one. A busy body slot reloads after its
        // current model.
        if (body.state == 10)
            body.state = 0;
        else
            body.reloadPending = 1;
    }
    return true;
}

// An item already held counts as success and is not stored twice; a full locker returns false.
// Searching for -1 finds a free entry.
bool Player::AddItemToLocker(int32_t code)
{
    if (HasLockerItem(code))
        return true;
    const int32_t free = FindLockerItem(-1);
    if (free < 0)
        return false;
    locker[free] = code;
    if (code >= 0 && code <= 3)
        UpdateWeaponRackNodes();
    return true;
}

bool Player::HasLockerItem(int32_t code) const
{
    return FindLockerItem(code) >= 0;
}

int32_t Player::FindLockerItem(int32_t code) const
{
    for (int32_t i = 0; i < kLockerSize; ++i)
        if (locker[i] == code)
            return i;
    return -1;
}

bool Player::RemoveLockerItem(int32_t code)
{
    const int32_t index = FindLockerItem(code);
    if (index < 0)
        return false;
    locker[index] = -1;
    return true;
}

// The low ten bits less 4 number the item's bit: 2072 gives 24, then 20, so bit 4 of byte 2. Low
// values 0 to 3, the blades among them, have no bit.
bool Player::IsShopItemSeen(uint32_t code) const
{
    const int32_t bit = int32_t(code & 1023u) - 4;
    return bit >= 0 && (shopSeenItems[bit >> 3] & (1u << (bit & 7))) != 0;
}

void Player::MarkShopItemSeen(uint32_t code)
{
    const int32_t bit = int32_t(code & 1023u) - 4;
    if (bit >= 0)
        shopSeenItems[bit >> 3] = uint8_t(shopSeenItems[bit >> 3] | (1u << (bit & 7)));
}

void Player::UpdateWeaponRackNodes()
{
    if (EquipCharacterIndex() != 0)
        return;
    SetRackNodeShown(3, "cylindaA");
    SetRackNodeShown(3, "cylindaB");
    SetRackNodeShown(1, "cylindaC");
    SetRackNodeShown(0, "cylindaD");
    SetRackNodeShown(2, "cylindaE");
}

void Player::SetRackNodeShown(int32_t blade, const char* nodeName)
{
    ModelNode* node = model != nullptr ? model->FindNodeByName(nodeName) : nullptr;
    if (node == nullptr)
        return;
    const bool equipped = equipSlots[0].itemCode == blade;
    // The blade in hand is shown on the rack while it is put away, and during the empty-handed step of a
    // blade switch.
    const bool shown = HasLockerItem(blade) || (equipped && bladeDrawn == 0) || (equipped && motionId == 34);
    ModelNode::SetVisible(node, shown, true, false);
}

// Slot 8 is not checked, so a left blade still loading does not delay readiness.
bool Player::IsEquipmentReady()
{
    for (int32_t slot = 0; slot < 8; ++slot)
        if (equipSlots[slot].state != 10)
            return false;
    return setMotionState == 4 && bladeSoundState == 2;
}

bool Player::IsPartModel(const Model* candidate) const
{
    // An empty slot's model is null, so a null candidate would otherwise match it.
    if (candidate == nullptr)
        return false;
    for (int32_t slot = 0; slot < 8; ++slot)
        if (equipSlots[slot].model == candidate)
            return true;
    return false;
}

// Here the slot comes from the hundreds, not the letter bits: 250 goes to slot 2, 900 is capped at
// 6, and codes below 100 are refused. The locker is not touched.
bool Player::QueueEquipmentLoad(int32_t code, uint8_t flag)
{
    if (code == -1)
        return false;
    const int32_t slotIndex = std::min(code / 100, 6);
    if (slotIndex <= 0)
        return false;
    PlayerEquipSlot& slot = equipSlots[slotIndex];
    if (slot.state != 10 || slot.itemCode == code)
        return false;
    slot.itemCode = code;
    slot.byteValue = flag;
    slot.state = 5;
    return true;
}

void Player::SetWeaponConcealFlag(uint8_t value)
{
    weaponConcealed = value;
    SetWeaponVisible((flags & kActorWeaponsVisible) != 0);
}

bool Player::IsReadyForCharacter()
{
    // For the other characters StepEquipSlot loads a model for slot 0 alone, so nothing else is
    // waited for.
    if (EquipCharacterIndex() != 0)
        return equipSlots[0].model != nullptr;
    return IsEquipmentReady();
}

void Player::SetUpLastBattleEquipment()
{
    for (int32_t blade = 0; blade < 4; ++blade)
        AddItemToLocker(blade);
    StartDrawStanceAlt();
    attackBonus = 0.7f;
    if (kind == kKindPlayer)
        maxLife = life = 30.0f;
    for (int32_t i = 0; i < 4; ++i)
        batteries[i].charge = batteries[i].maxCharge;
    for (int32_t i = 0; i < 11; ++i)
        learnedThrows[i] = 1;
}

void Player::GetPartTextureName(int32_t slot, char* buffer, size_t size) const
{
    if (slot == kJacketSlot && specialJacket != 0)
        snprintf(buffer, size, "CHR/%s.BIN", "KELJ0A00");
    else
        PlayerPart::TextureFileName(buffer, size, uint32_t(equipSlots[slot].itemCode));
}

// The body's model follows the jacket and not the body's own item: jacket 6686738 gives
// "CHR/KELT02.GM2", and the special jacket gives KELT04.
void Player::GetPartModelName(int32_t slot, bool forCutScene, char* buffer, size_t size) const
{
    const char* prefix = forCutScene ? "DEMO/" : "CHR/";
    const char* fixed = nullptr;
    if (slot == kJacketSlot && specialJacket != 0)
        fixed = "KELJ0A";
    else if (slot == kEquipBodySlot)
        fixed = specialJacket != 0                                          ? "KELT04"
                : OneOf(equipSlots[kJacketSlot].itemCode, kSecondBodyJackets) ? "KELT02"
                                                                            : "KELT00";
    if (fixed == nullptr) {
        PlayerPart::ModelFileName(buffer, size, uint32_t(equipSlots[slot].itemCode), forCutScene);
        return;
    }
    // Under "DEMO/" index 9 falls on the first of the two digits, so "DEMO/KELT02.GM2" becomes
    // "DEMO/KELT12.GM2" below.
    snprintf(buffer, size, "%s%s.GM2", prefix, fixed);
    // The cut-scene models carry variant 1, written where the game's carry the variant.
    if (forCutScene && size > 10 && std::strlen(buffer) > 9)
        buffer[9] = '1';
}

// With the blade drawn, the hold node is emptied and the model goes to the hand. Otherwise the
// hand is only emptied; nothing is hung on the hold node here.
void Player::AttachEquipmentToHand(int32_t slot)
{
    if (model == nullptr || (slot != 0 && slot != kEquipLeftBladeSlot))
        return;
    const bool right = slot == 0;
    ModelNode* hand = model->FindNodeByName(right ? "WPN_R" : "WPN_L");
    if (bladeDrawn != 0) {
        if (ModelNode* hold = model->FindNodeByName(right ? "HOLD" : "HOLD_L"))
            ModelNode::DetachModel(hold);
        if (hand != nullptr && equipSlots[slot].model != nullptr)
            ModelNode::AttachModel(hand, equipSlots[slot].model);
    } else if (hand != nullptr) {
        ModelNode::DetachModel(hand);
    }
}
