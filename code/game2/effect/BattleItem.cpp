/*
 * Runs the pickups lying in the stage and the drops of defeated characters. Each item links itself
 * into one shared list when constructed, and the static routines walk that list to step, draw or
 * delete the items. Step decides whether the player can take an item; when it returns true, Take
 * has already given the reward and UpdateAll deletes the item. Pickup does not depend on the
 * models, so an item without them can still be taken although it is not drawn.
 */
#include "game2/effect/BattleItem.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/enemy/MoneyDropRequest.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kStageRunning = 17;
constexpr uint32_t kAppearTime = 6000;
constexpr uint32_t kRefuseTime = 18000;
constexpr float kBaseSpin = 0.01f;
constexpr float kModelRise = 10.0f;
constexpr int32_t kDyingState = 13;
constexpr int32_t kHardDifficulty = 2;
constexpr int32_t kMadeSound = 427;
constexpr int32_t kMoneyNoticeType = 158;
constexpr int32_t kMoneyNotice = 7;
constexpr int32_t kDropPieces = 150;
constexpr float kDropSize = 1.0f;
constexpr float kDropReach = 10.0f;
constexpr int32_t kAlphaBlend = 3;
const char* const kBaseModel = "OBJ079.GM2";

// The model and base colour of each kind (colour words 0xRRGGBBAA).
struct ItemLook {
    const char* model;
    uint32_t colour;
};

ItemLook LookOf(int32_t kind)
{
    switch (kind) {
    case BattleItem::kHealth:
        return {"OBJ3011.GM2", 0xff64f5ffu};
    case BattleItem::kFullHealth:
        return {"OBJ3012.GM2", 0xff64f5ffu};
    case BattleItem::kBattery:
        return {"OBJ3013.GM2", 0x007dffffu};
    case BattleItem::kFullBattery:
        return {"OBJ3014.GM2", 0x007dffffu};
    case BattleItem::kGauge:
        return {"OBJ3017.GM2", 0xffa0a0ffu};
    default:
        if (kind >= BattleItem::kFirstCollectible && kind <= BattleItem::kLastCollectible)
            return {"OBJ3016.GM2", 0xffeb00ffu};
        // An unknown kind has no item model and a white base.
        return {nullptr, 0xffffffffu};
    }
}

GcNode* ItemList()
{
    // Never freed: deleting the head at exit would delete items after their models' heaps are gone.
    static GcNode* head = new GcNode();
    // The head is a plain node and not an item, so walks begin at its Next.
    return head;
}

// The player character as the items ask it; null without one.
Player* ItemPlayer()
{
    ManagedPlayer* managed = Actor::Player();
    Actor* actor = managed != nullptr ? managed->AsActor() : nullptr;
    // The cast to Player is made only after the actor has identified itself as the player
    // character.
    return actor != nullptr && actor->IsPlayerCharacter() ? static_cast<Player*>(actor) : nullptr;
}

GameSoundSlots* Sound()
{
    return GetGameSoundSlots();
}

void PushNotice(int32_t id)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr)
        manager->hud->PushNotice(id);
}

Model* BuildModel(const char* name)
{
    uint32_t size = 0;
    void* image = BattleItem::FindModelImage(name, &size);
    if (image == nullptr)
        return nullptr;
    return Model::CreateFromImage(static_cast<ModelData*>(image), size, 1, true, true, nullptr, 0);
}

} // namespace

// The category is bits 10 to 14 of the kind: 0x2400 gives 9. It selects the pickup sound in Take.
BattleItem::BattleItem(const Vec3& at, int32_t itemKind, int32_t, float itemSize, float radius)
    : position{at.x, at.y + 0.5f, at.z}, kind(itemKind), category((itemKind >> 10) & 0x1f), size(itemSize),
      pickupRadius(radius)
{
    LinkSorted(ItemList(), kPriority);
    const ItemLook look = LookOf(kind);
    StageManagerLink* stage = DaRidiziVude::stageManager;
    // Models are built only while the stage is in this state, and are not tried again later for an
    // item made outside it.
    if (stage != nullptr && stage->StateValue() == kStageRunning) {
        // The sound depends on the item model having been built, so an item that cannot be seen
        // appears silently.
        if (look.model != nullptr && (itemModel = BuildModel(look.model)) != nullptr)
            if (GameSoundSlots* sound = Sound())
                sound->Play(kMadeSound, 0);
        if ((baseModel = BuildModel(kBaseModel)) != nullptr)
            baseModel->SetColor(look.colour);
    }
    appear.SetTarget(1.0f, kAppearTime);
}

BattleItem::~BattleItem()
{
    if (itemModel != nullptr)
        Model::Release(itemModel);
    if (baseModel != nullptr)
        Model::Release(baseModel);
    itemModel = baseModel = nullptr;
}

void* BattleItem::FindModelImage(const char* name, uint32_t* size)
{
    // Each lookup passes a null on to the next, so a missing stage, resource or table ends as
    // index -1. size is written only on success.
    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* items = stage != nullptr ? stage->FindResourceEntry("BTLITEM") : nullptr;
    RslTable* models = items != nullptr ? items->FindTable("MODEL") : nullptr;
    const int32_t index = models != nullptr ? models->IndexOfItem(name) : -1;
    if (index < 0)
        return nullptr;
    if (size != nullptr)
        *size = models->GetItemSize(index);
    return models->GetItemData(index);
}

BattleItem* BattleItem::First()
{
    return static_cast<BattleItem*>(ItemList()->Next());
}

void BattleItem::UpdateAll()
{
    for (GcNode* node = ItemList()->Next(); node != nullptr;) {
        // The next node is read first because the item may be deleted below.
        GcNode* next = node->Next();
        auto* item = static_cast<BattleItem*>(node);
        if (item->Step())
            delete item;
        node = next;
    }
}

void BattleItem::DrawAll()
{
    // Without items the lighting is left as it is.
    if (ItemList()->Next() == nullptr)
        return;
    // The lighting is set up once for the whole list and switched off after the last item.
    Lighting::ApplyLightSet();
    Lighting::ApplyPointLightOnly();
    Lighting::LoadPointLight();
    for (GcNode* node = ItemList()->Next(); node != nullptr; node = node->Next())
        static_cast<BattleItem*>(node)->Draw();
    Lighting::Disable();
}

void BattleItem::SetAllActive(uint8_t value)
{
    for (GcNode* node = ItemList()->Next(); node != nullptr; node = node->Next())
        static_cast<BattleItem*>(node)->active = value;
}

void BattleItem::DeleteAll()
{
    // The head is asked again each time, so the loop relies on a deleted node leaving the list.
    while (GcNode* node = ItemList()->Next())
        delete node;
}

bool BattleItem::CanTake(int32_t itemKind, Player& player)
{
    // A full player is refused health, battery or gauge items, so they stay for later. A kind
    // outside the known ones is never taken.
    switch (itemKind) {
    case kHealth:
    case kFullHealth:
        return player.life < player.maxLife;
    case kBattery:
    case kFullBattery:
        return player.GetBatteryCharge(-1) < player.GetBatteryMax(-1);
    case kGauge:
        return player.gauge < 1.0f;
    default:
        return itemKind >= kFirstCollectible && itemKind <= kLastCollectible;
    }
}

bool BattleItem::Step()
{
    const float frames = GameFrame.framesAsFloat;
    // The appear and refuse values advance only with an item model, since they drive nothing but
    // its look.
    if (itemModel != nullptr) {
        appear.Update();
        refuse.Update();
        itemModel->SetPosition(position.x, position.y + kModelRise, position.z);
        itemModel->SetRotation(0.0f, spin, 0.0f);
        itemModel->SetScale(appear.value, appear.value, appear.value);
        if (baseModel != nullptr) {
            baseModel->SetPosition(position.x, position.y, position.z);
            baseModel->SetRotation(0.0f, spin, 0.0f);
            const float scale = size * appear.value;
            baseModel->SetScale(scale, scale, scale);
        }
    }
    // A refusal sets refuse to 1, so the spin jumps to 1.01 per frame and eases back to 0.01.
    spin += (refuse.value + kBaseSpin) * frames;
    // Into [-pi, pi): a whole number of turns off, pi itself becoming -pi.
    spin -= 2.0f * kPi * std::floor((spin + kPi) / (2.0f * kPi));

    if (pickupDelay > 0) {
        // The delay falls by 100 per frame. At one frame per step, 250 goes to 150, 50 and 0, and
        // the third step already tests for a pickup.
        pickupDelay -= GameFrame.frames * 100;
        if (pickupDelay < 0)
            pickupDelay = 0;
    }
    if (pickupDelay > 0) {
        refused = 0;
        return false;
    }
    Player* player = ItemPlayer();
    if (player == nullptr || Geometry::Distance(position, player->position) >= pickupRadius ||
        player->mainState == kDyingState || player->controlBytes[1] != 0) {
        // Leaving the radius clears the mark, so the next refused approach sets off the fast spin
        // again.
        refused = 0;
        return false;
    }
    if (!CanTake(kind, *player)) {
        // The spin starts once per visit. Without this test each step in range would restart it,
        // and it would never slow down.
        if (refused == 0) {
            refused = 1;
            refuse.Set(1.0f);
            refuse.SetTarget(0.0f, kRefuseTime);
        }
        return false;
    }
    Take(*player);
    return true;
}

void BattleItem::Take(Player& player)
{
    GameSoundSlots* sound = Sound();
    if (sound != nullptr) {
        if (category == 8)
            sound->Play3D(428, 0, position.x, position.y, position.z);
        else if (category == 9)
            sound->Play(429, 0);
        else
            sound->Play(430, 0);
    }
    // Each case sets the notice number, which is pushed once after the switch.
    int32_t notice = -1;
    switch (kind) {
    case kHealth: {
        // A health item restores a third of the maximum, or a sixth on the hard level: 100 or 50
        // of 300. The sum is capped at maxLife.
        const float share = player.maxLife / (ProgressOptions::GameLevel() == kHardDifficulty ? 6.0f : 3.0f);
        player.life = std::fmin(player.life + share, player.maxLife);
        notice = 0;
        break;
    }
    case kFullHealth:
        player.life = player.maxLife;
        notice = 2;
        break;
    case kBattery:
        player.AddBatteryCharge(player.GetBatteryMax(-1) / 3);
        notice = 1;
        break;
    case kFullBattery:
        player.SetBatteryCharge(player.GetBatteryMax(-1), -1);
        notice = 3;
        break;
    case kGauge:
        player.AddGauge(1.0f);
        notice = 4;
        break;
    default:
        // For a collectible the kind itself is the event bit to set. Its notices count downwards:
        // the first kind gives 44, the next 43.
        EventBits::Set(kind);
        notice = 44 - (kind - kFirstCollectible);
        break;
    }
    PushNotice(notice);
    ActorManager* manager = ActorManager::Instance();
    const int32_t character = manager != nullptr ? manager->playerCharacter : -1;
    // Another character number, or no actor manager, leaves the voice at -1 and nothing is played.
    const int32_t voice = character == 0 ? 643 : character == 1 ? 728 : character == 2 ? 827 : -1;
    if (sound != nullptr && voice >= 0)
        sound->Play3D(voice, 0, position.x, position.y, position.z);
}

void BattleItem::Draw()
{
    if (active == 0 || itemModel == nullptr)
        return;
    Player* player = ItemPlayer();
    if (player == nullptr)
        return;
    const Vec3 d = {position.x - player->position.x, position.y - player->position.y,
                    position.z - player->position.z};
    // The test per axis rejects far items cheaply; the squared distance then cuts the corners of
    // that box without a square root.
    if (std::fabs(d.x) > kDrawReach || std::fabs(d.y) > kDrawReach || std::fabs(d.z) > kDrawReach)
        return;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared > kDrawReach * kDrawReach)
        return;
    // Matrices are rebuilt only for items within reach, using the position, rotation and scale
    // that Step set.
    itemModel->UpdateMatrices(nullptr, false);
    if (itemModel->IsOutsideView(Vec4{10.0f, 17.0f, 10.0f, 0.0f}, 5.1f))
        return;
    const float distance = std::sqrt(squared);
    // Beyond kFadeStart the alpha falls to 0 over 30 units: 15 units past it gives 0.5 x 254 =
    // 127. kDrawReach must not exceed kFadeStart by more than 30, or the alpha would turn
    // negative.
    const int32_t alpha = distance <= kFadeStart ? 255 : int32_t((1.0f - (distance - kFadeStart) / 30.0f) * 254.0f);
    itemModel->SetAlpha(true, alpha, kAlphaBlend);
    itemModel->Draw(false, false, nullptr);
    if (baseModel != nullptr) {
        baseModel->UpdateMatrices(nullptr, false);
        baseModel->SetAlpha(true, alpha, kAlphaBlend);
        // The base shares the item's alpha and view test, so the two fade and disappear together.
        baseModel->Draw(false, false, nullptr);
    }
}

void DropMoneyOnDefeat(Actor& character)
{
    const int32_t amount = character.moneyDrop;
    // A zero or negative amount makes no request, no notice and no payment.
    if (amount <= 0)
        return;
    if (character.typeId == kMoneyNoticeType)
        PushNotice(kMoneyNotice);
    new MoneyDropRequest(character.position, amount, kDropPieces, 1);
    // The player is credited in this same call, and the drop request is still made when there is
    // no player.
    if (ManagedPlayer* player = Actor::Player())
        player->AddMoney(amount);
}

void DropItemOnDefeat(Actor& character)
{
    // -1 means that the character drops nothing. The new pointer need not be kept, because the
    // item is in the list and is deleted from there.
    if (character.dropItemId != -1)
        new BattleItem(character.position, character.dropItemId, 0, kDropSize, kDropReach);
}
