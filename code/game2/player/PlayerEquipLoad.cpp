// The equipment half of the player's loaders: each slot reads its part's texture and, where the part needs
// another model, its model, over the frames that follow an equip, while play goes on. Every slot has two
// buffers of each kind: the new file is read into the one the current part does not use, so the part keeps
// drawing until the new one takes its place.
//
// The buffers have fixed sizes; a part file longer than its buffer is never read: the slot gives that load
// up and keeps what it shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/gx/GxTexCache.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerPartFiles.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "game2/system/util/FixedText.h"

namespace {

constexpr int32_t kLeftBladeSlot = 8;
constexpr int32_t kBodySlot = 6;
constexpr int32_t kHeadSlot = 7;
constexpr int32_t kTextureReleaseFrames = 60;
const char* const kHeroBlades[4] = {"CHR/OBJ1103.GM2", "CHR/OBJ1100.GM2", "CHR/OBJ1105.GM2", "CHR/OBJ1108.GM2"};

int32_t CharacterIndex()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->playerCharacter : 0;
}

void TextureHandleDeleter(void* handle)
{
    ReleaseTextureAndFree(static_cast<GcTexture*>(handle));
}

// The buffer of a kind (0 model, 1 texture) that the slot's current part does not use, allocated on first
// use; null when the slot has no such buffer or it cannot be had.
void* FreeBuffer(PlayerEquipSlot& slot, int32_t kind)
{
    const uint32_t size = slot.bufferSizes[kind];
    if (size == 0)
        return nullptr;
    void** buffers = kind == 0 ? slot.fileBuffers : slot.textureBuffers;
    void*& buffer = buffers[1 - (slot.words[kind] & 1)];
    if (buffer == nullptr) {
        buffer = std::aligned_alloc(GcFile::kAlignment, size);
        if (buffer != nullptr)
            GxRegisterTextureMemory(buffer, size);
    }
    return buffer;
}

// Opens path on the slot's request; false while it cannot be opened yet.
bool OpenRequest(PlayerEquipSlot& slot, const char* path)
{
    return slot.request->IsOpen() || slot.request->Open(path);
}

void DropRequest(PlayerEquipSlot& slot)
{
    if (slot.request == nullptr)
        return;
    slot.request->Close();
    slot.request->DeleteThis();
    slot.request = nullptr;
}

} // namespace

uint32_t Player::PartBufferSize(int32_t slot, int32_t kind)
{
    // Sized with room to spare over the largest part files: the blades and the body carry the most.
    if (kind == 0)
        return slot == 0 || slot == kBodySlot || slot == kLeftBladeSlot ? 2u << 20 : 1u << 20;
    return slot == 0 || slot == kLeftBladeSlot ? 0u : 512u << 10;
}

void Player::GetBladeModelName(int32_t slot, char* buffer, size_t size) const
{
    const int32_t character = CharacterIndex();
    const int32_t item = equipSlots[0].itemCode;
    const char* name = slot == kLeftBladeSlot ? "CHR/OBJ1107.GM2"
                       : character == 1       ? "CHR/OBJ1200.GM2"
                       : character == 2       ? "CHR/OBJ1217.GM2"
                                              : kHeroBlades[item >= 0 && item <= 3 ? item : 0];
    snprintf(buffer, size, "%s", name);
}

bool Player::StepEquipSlot(int32_t index)
{
    PlayerEquipSlot& slot = equipSlots[index];
    PlayerPartLoad& load = partLoads[index];
    for (int32_t kind = 0; kind < 2; ++kind)
        if (slot.bufferSizes[kind] == 0)
            slot.bufferSizes[kind] = PartBufferSize(index, kind);
    const bool hero = CharacterIndex() == 0;
    switch (slot.state) {
    case 10:
        return false;
    case 5:
        if (hero && index >= 1 && index <= 7) {
            slot.request = new GcFile;
            slot.state = 6;
        } else {
            slot.state = 0;
        }
        return true;
    case 6: {
        char name[64];
        GetPartTextureName(index, name, sizeof name);
        if (!OpenRequest(slot, name))
            return true;
        slot.state = 7;
        return true;
    }
    case 7: {
        load.readLength = slot.request->GetAlignedLength();
        void* buffer = FreeBuffer(slot, 1);
        if (buffer == nullptr || !PlayerPartFile::Fits(load.readLength, slot.bufferSizes[1])) {
            DropRequest(slot);
            slot.state = 10;
            return false;
        }
        GxInvalidateTextureMemory(buffer);
        if (slot.request->ReadAsync(buffer, 0, -1, -1) == nullptr)
            return true;
        slot.state = 8;
        return true;
    }
    case 8: {
        if (slot.request->State() != kGcFileOpen)
            return true;
        if (slot.request->ReadFailed()) {
            // Nothing was read: the slot waits for the texture as for one that is not there yet.
            slot.request->Close();
            slot.state = 6;
            return true;
        }
        DropRequest(slot);
        load.oldTexture = load.texture;
        void* buffer = FreeBuffer(slot, 1);
        GxInvalidateTextureMemory(buffer);
        load.texture = PlayerPartFile::MakeTexture(buffer, load.readLength);
        slot.state = 9;
        return true;
    }
    case 9: {
        ReleaseAfterFrames(load.oldTexture, kTextureReleaseFrames, TextureHandleDeleter);
        load.oldTexture = nullptr;
        slot.words[1] ^= 1;
        if (NeedsModelReload(index)) {
            slot.state = 0;
            return true;
        }
        Model* target = index == kHeadSlot ? model : slot.model;
        if (target != nullptr)
            target->ReplaceTexture(index == 1 ? "PIXA0000" : "PIX0000", load.texture);
        slot.state = 10;
        return false;
    }
    case 0:
        if ((index == kLeftBladeSlot && GetMotionSet() != 3) || (!hero && index != 0)) {
            slot.state = 10;
            return false;
        }
        slot.request = new GcFile;
        slot.state = 1;
        return true;
    case 1: {
        char name[64];
        if (index == 0 || index == kLeftBladeSlot)
            GetBladeModelName(index, name, sizeof name);
        else
            GetPartModelName(index, false, name, sizeof name);
        if (!OpenRequest(slot, name))
            return true;
        const char* file = std::strchr(name, '/');
        // The model type is the file's first six letters.
        std::memset(slot.name, 0, sizeof slot.name);
        CopyPackedText(slot.name, 6, file != nullptr ? file + 1 : name);
        slot.state = 2;
        return true;
    }
    case 2: {
        load.readLength = slot.request->GetAlignedLength();
        void* buffer = FreeBuffer(slot, 0);
        if (buffer == nullptr || !PlayerPartFile::Fits(load.readLength, slot.bufferSizes[0])) {
            DropRequest(slot);
            slot.state = 10;
            return false;
        }
        if (slot.request->ReadAsync(buffer, 0, -1, -1) == nullptr)
            return true;
        slot.state = 3;
        return true;
    }
    case 3: {
        if (slot.request->State() != kGcFileOpen)
            return true;
        if (slot.request->ReadFailed()) {
            // Nothing was read: the slot waits for the model as for one that is not there yet.
            slot.request->Close();
            slot.state = 1;
            return true;
        }
        DropRequest(slot);
        load.oldModel = slot.model;
        void* buffer = FreeBuffer(slot, 0);
        GxInvalidateTextureMemory(buffer);
        slot.model = PlayerPartFile::MakeModel(buffer, load.readLength);
        OnPartModelBuilt(index);
        slot.state = 4;
        return true;
    }
    case 4: {
        Model::Release(load.oldModel);
        load.oldModel = nullptr;
        slot.words[0] ^= 1;
        PlayerEquipSlot& left = equipSlots[kLeftBladeSlot];
        if (index == 0 && left.model != nullptr && GetMotionSet() != 3) {
            Model::Release(left.model);
            left.model = nullptr;
            left.words[0] ^= 1;
            left.state = 10;
        }
        if (slot.reloadPending != 0) {
            slot.reloadPending = 0;
            slot.state = index == kBodySlot ? 0 : 5;
            return true;
        }
        slot.state = 10;
        return false;
    }
    default:
        // A state no step knows (a record restored from elsewhere) starts the load over.
        slot.state = 5;
        return true;
    }
}

void Player::OnPartModelBuilt(int32_t index)
{
    PlayerEquipSlot& slot = equipSlots[index];
    PlayerPartLoad& load = partLoads[index];
    if (index != 0 && index != kLeftBladeSlot) {
        if (model != nullptr && load.oldModel != nullptr)
            model->RemoveChildModel(load.oldModel);
        if (slot.model != nullptr) {
            slot.byteValue = 0;
            if (model != nullptr)
                model->AddChildModel(slot.model);
            slot.model->ReplaceTexture(index == 1 ? "PIXA0000" : "PIX0000", load.texture);
        }
        return;
    }
    if (slot.model != nullptr)
        slot.model->SetModelType(slot.name);
    if (model != nullptr && load.oldModel != nullptr) {
        for (const char* hand : {"WPN_R", "WPN_L", "HOLD", "HOLD_L"})
            if (ModelNode* node = model->FindNodeByName(hand); node != nullptr && node->attachedModel == load.oldModel)
                ModelNode::DetachModel(node);
    }
    if (index == 0 && model != nullptr) {
        if (ModelNode* node = model->FindNodeByName(bladeDrawn != 0 ? "WPN_L" : "HOLD_L"))
            ModelNode::DetachModel(node);
    }
    AttachEquipmentToHand(index);
    // Hidden until the set motions are ready, which show it again.
    SetWeaponVisible(false);
    if (index != 0)
        return;
    if (CharacterIndex() == 1 && slot.model != nullptr) {
        if (ModelNode* flash = slot.model->FindNodeByName("flash_ef"))
            ModelNode::SetUpdateWhenHidden(flash);
    }
    ReleaseSetMotions();
    setMotionState = 0;
}

void Player::ReleaseEquipment()
{
    for (int32_t index = 0; index < 9; ++index) {
        PlayerEquipSlot& slot = equipSlots[index];
        PlayerPartLoad& load = partLoads[index];
        DropRequest(slot);
        if (slot.model != nullptr && model != nullptr && index != 0 && index != kLeftBladeSlot)
            model->RemoveChildModel(slot.model);
        Model::Release(slot.model);
        slot.model = nullptr;
        Model::Release(load.oldModel);
        load.oldModel = nullptr;
        for (GcTexture** texture : {&load.texture, &load.oldTexture}) {
            ReleaseAfterFrames(*texture, kTextureReleaseFrames, TextureHandleDeleter);
            *texture = nullptr;
        }
        for (void** buffer : {&slot.fileBuffers[0], &slot.fileBuffers[1], &slot.textureBuffers[0],
                              &slot.textureBuffers[1]}) {
            ReleaseAfterFrames(*buffer, kTextureReleaseFrames, TextureBlockFreeDeleter);
            *buffer = nullptr;
        }
        slot.words[0] = slot.words[1] = 0;
    }
}
