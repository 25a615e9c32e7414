// The system message's images, the windows started from the stage's messages, and the windows put in the
// program: the registry's create entries and loaders, and the gym's improvement message.
#include "console/os/OsReport.h"
#include "game2/jobmission/GymServices.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/messages/GlobalListImages.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/messages/SysMessage.h"
#include "game2/ui/messages/Talk.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Slot 0 holds the band tile, slots 1 to 4 pictures of the "SYSTEM" table, slot 5 one picture of
// the key guide list.
constexpr int32_t kTextures = 6;
// The load's steps in the order LoadPoll takes them; 0 in g_step means no load is under way.
constexpr int32_t kStepTalkList = 100, kStepKeyGuide = 200, kStepDone = 300;
constexpr const char* kBandTile = "tutorial\\tut_line01.BIN";
constexpr const char* kTalkList = "OskaGlobal\\TALK.RSL";
constexpr const char* kKeyGuideList = "OskaGlobal\\KEYGUIDE.RSL";
constexpr int32_t kKeyGuideEntry = 28;
constexpr int32_t kGymStage = 17;

GameTexture* g_textures[kTextures] = {};
bool g_loaded = false;
int32_t g_step = 0;

// Makes a texture from a file in the global archive. The size is looked up only for an image that
// was found, and a missing image, an empty one or no GameDraw2D gives null, so the slot simply
// stays unbound.
GameTexture* BindArchiveImage(const char* path)
{
    GameDraw2D* draw = GameDraw();
    uint8_t* image = DaRidiziVude::GetImage(path);
    const int32_t size = image != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(path) : 0;
    return draw != nullptr && size > 0 ? draw->CreateTexture(image, uint32_t(size)) : nullptr;
}

// The improvement message of the gym: a system message from the stage's "TALK" list, on the gym stage only.
class GymStageMessages final : public GymMessages {
public:
    // Starts the message and keeps a handle to it for Running. Off the gym stage the item is null,
    // and SysMessage::Start decides what becomes of that.
    bool Start(const char* key) override
    {
        // Cleared first, so that after a failed start Running does not answer for an earlier
        // window.
        window = TaskHandle();
        MessageWindowWorld& world = CurrentMessageWindowWorld();
        RslTable* item = world.StageNumber() == kGymStage ? StageMessageItem("TALK") : nullptr;
        auto* started = static_cast<SysMessage*>(SysMessage::Create());
        // A window that did not start would never end: the gym would wait on it for good.
        if (!started->Start(key, item, 0, true)) {
            started->Abandon();
            return false;
        }
        window = TaskHandle(started);
        return true;
    }
    bool Running() override { return window.IsValid(); }

private:
    TaskHandle window;
};

GymStageMessages g_gymMessages;

} // namespace

// Accepts a load only when none is done or under way; the work itself is left to LoadPoll.
bool SysMessage::LoadRequest()
{
    if (g_loaded || g_step != 0)
        return false;
    g_step = kStepTalkList;
    return true;
}

// Does one step a call: the first call after a request binds slots 0 to 4, the second slot 5, and
// the third reports true. Without a request it keeps returning false.
bool SysMessage::LoadPoll()
{
    if (g_loaded)
        return true;
    if (g_step == kStepTalkList) {
        ReleaseTextures();
        // ReleaseTextures has just set the step to 0; without putting it back the load would look
        // idle if read before the step moves on.
        g_step = kStepTalkList;
        g_textures[0] = BindArchiveImage(kBandTile);
        RslTable* list = OpenGlobalList(kTalkList);
        RslTable* system = list != nullptr ? list->FindTable("SYSTEM") : nullptr;
        if (system == nullptr)
            OsLogFormat("SysMessage: no \"SYSTEM\" table in '%s'; the band draws without its pictures", kTalkList);
        // Both answers' highlights are the same picture.
        const int32_t entries[4] = {1, 2, 3, 3};
        for (int32_t i = 0; i < 4; ++i)
            g_textures[1 + i] = BindListImage(system, entries[i]);
        g_step = kStepKeyGuide;
        return false;
    }
    if (g_step == kStepKeyGuide) {
        RslTable* list = OpenGlobalList(kKeyGuideList);
        // A missing list or table passes null on and the load still goes to its last step, so
        // start-up is not held.
        g_textures[5] = BindListImage(list != nullptr ? list->FindTable("TEXTURE") : nullptr, kKeyGuideEntry);
        g_step = kStepDone;
        return false;
    }
    if (g_step == kStepDone) {
        g_loaded = true;
        g_step = 0;
        return true;
    }
    return false;
}

// Clears the loaded mark and the step together, since LoadRequest refuses while either is set.
void SysMessage::ReleaseTextures()
{
    for (GameTexture*& texture : g_textures)
        ReleaseListImage(texture);
    g_loaded = false;
    g_step = 0;
}

GameTexture* SysMessage::Texture(int32_t i)
{
    return i >= 0 && i < kTextures ? g_textures[i] : nullptr;
}

// Walks from the stage list through "SYS_MESSAGE" to the named list; a missing link at any level
// hands null to FindLanguageMessageItem.
RslTable* StageMessageItem(const char* listName)
{
    RslTable* stage = CurrentMessageWindowWorld().StageList();
    RslTable* messages = stage != nullptr ? stage->FindTableDeep("SYS_MESSAGE") : nullptr;
    RslTable* list = messages != nullptr && listName != nullptr ? messages->FindTable(listName) : nullptr;
    return FindLanguageMessageItem(list);
}

SysMessage* SysMessage::StartFromStage(const char* label, const char* listName)
{
    auto* window = static_cast<SysMessage*>(Create());
    if (!window->Start(label, StageMessageItem(listName), 0, true)) {
        window->Abandon();
        return nullptr;
    }
    return window;
}

// Unlike Talk::Finish, the failure path leaves the last choice and the end request as they were.
Talk* StartTalkFromStage(const char* label)
{
    auto* talk = static_cast<Talk*>(Talk::Create());
    if (!talk->Start(label, StageMessageItem("TALK"))) {
        // Set before Kill, while the object surely exists, so that a state read through the
        // singleton gives 0.
        talk->state = Talk::kFinished;
        talk->Kill();
        return nullptr;
    }
    return talk;
}

GymMessages& StageGymMessages()
{
    return g_gymMessages;
}

void InstallMessageWindows()
{
    TaskRegistry[SysMessage::kRegistryEntry].create = SysMessage::Create;
    TaskRegistry[SysMessage::kRegistryEntry].loadRequest = SysMessage::LoadRequest;
    TaskRegistry[SysMessage::kRegistryEntry].loadPoll = SysMessage::LoadPoll;
    TaskRegistry[Talk::kRegistryEntry].create = Talk::Create;
    TaskRegistry[Talk::kRegistryEntry].loadRequest = Talk::LoadRequest;
    TaskRegistry[Talk::kRegistryEntry].loadPoll = Talk::LoadPoll;
    // The registered object has static storage, so the pointer stays good for the whole run.
    SetGymMessages(&g_gymMessages);
}
