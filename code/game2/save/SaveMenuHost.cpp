/*
 * Keeps one QeSave and its SaveMenu alive between Create and Delete and passes the game flow's
 * calls on to them. Create must come before Setup, which does nothing without a save system. Each
 * frame UpdateMenu runs input, save and storm in that order, and QueueDraw registers a callback
 * that leads back to Draw. With nothing created, the queries answer null, false or 0.
 */
#include "game2/save/SaveMenuHost.h"

#include "game2/system/flow/MainPorts.h"
#include "game2/system/task/TaskManager.h"

namespace {

SaveMenuHost programHost;

void DrawHost(void* host)
{
    static_cast<SaveMenuHost*>(host)->Draw();
}

bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < kSaveSlotCount;
}

} // namespace

SaveMenuHost::~SaveMenuHost()
{
    Delete();
}

bool SaveMenuHost::Create()
{
    // A second call keeps the living pair and its state.
    if (save != nullptr)
        return true;
    save = std::make_unique<QeSave>();
    menu = std::make_unique<SaveMenu>(*save);
    menu->Init();
    // A node may be followed before the menu exists; it is attached here.
    if (anchor.Following())
        menu->SetAnchor(&anchor);
    const SavePorts& ports = InstalledSavePorts();
    InstallSavePorts(ports.game, ports.sounds, menu.get());
    return true;
}

void SaveMenuHost::Setup(RslTable* table, int32_t mode, bool flag)
{
    if (save == nullptr)
        return;
    const int32_t variant = flag ? 1 : 0;
    save->Setup(mode, variant);
    menu->Load(table, variant);
}

void SaveMenuHost::UpdateMenu()
{
    if (save == nullptr)
        return;
    menu->BeginFrame();
    save->Update();
    menu->EndFrame();
}

void SaveMenuHost::QueueDraw()
{
    if (save != nullptr)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawHost, this);
}

void SaveMenuHost::Draw()
{
    if (save == nullptr)
        return;
    save->Draw();
    menu->DrawOverlay();
}

const uint8_t* SaveMenuHost::Header()
{
    return save != nullptr ? save->Image().Header() : nullptr;
}

bool SaveMenuHost::HasSlots()
{
    return save != nullptr && save->Image().Bytes() != nullptr;
}

int32_t SaveMenuHost::SlotState(int32_t slot)
{
    // 0 also stands for an invalid slot or an image that is not there.
    return HasSlots() && ValidSlot(slot) ? int32_t(save->Image().SlotState(slot)) : 0;
}

const uint8_t* SaveMenuHost::SlotRecord(int32_t slot)
{
    return HasSlots() && ValidSlot(slot) ? save->Image().Slot(slot) : nullptr;
}

void SaveMenuHost::Delete()
{
    // Comes before the check, so a node followed without a menu is dropped too.
    anchor.Follow(nullptr);
    if (save == nullptr)
        return;
    const SavePorts& ports = InstalledSavePorts();
    // A menu port installed by someone else since Create is left in place.
    if (ports.menu == menu.get())
        InstallSavePorts(ports.game, ports.sounds, nullptr);
    // The menu holds a reference to the save object, so it must go first.
    menu.reset();
    save.reset();
}

// The four steps with an operation of their own go through the menu; without a menu, the step word
// is simply written.
void SaveMenuHost::SetState(int32_t state)
{
    if (menu == nullptr) {
        SaveMenuStep = state;
        return;
    }
    switch (state) {
    case kSaveMenuUnroll:
        menu->Open();
        break;
    case kSaveMenuAskIn:
        menu->Ask();
        break;
    case kSaveMenuPlaceQuietly:
        menu->OpenQuietly();
        break;
    case kSaveMenuRollBack:
        menu->CloseAfterLoad();
        break;
    default:
        SaveMenuStep = state;
        break;
    }
}

void SaveMenuHost::SetHeaderAndRecord(uint8_t* header, uint8_t* record)
{
    if (save == nullptr)
        return;
    save->SetGameHeader(header);
    save->SetGameRecord(record);
}

void SaveMenuHost::ReleaseAssets()
{
    if (menu != nullptr)
        menu->Release();
}

void SaveMenuHost::ResetColours()
{
    SaveMenuTextColour = 0xFFFFFFFFu;
}

void SaveMenuHost::FollowPlayerNode(const char* node)
{
    anchor.Follow(node);
    if (menu != nullptr)
        menu->SetAnchor(anchor.Following() ? &anchor : nullptr);
}

void InstallSaveMenuHost()
{
    MainPortSet.saveMenu = &programHost;
}
