/*
 * Keeps the global list of message sets and plays their groups as a state machine split between
 * update and draw. Start makes one cue per message; StepAll then advances just the first cue by
 * the set's clock, while DrawAll moves that cue's fade and frees it once it is done, which brings
 * up the next. A set left without cues passes through finished to idle and forgets its group. A
 * group therefore plays out only if both StepAll and the draw callback it queues keep running. The
 * lookups turn a handle into a set and then index into its holder.
 */
#include "game2/ui/messages/MessageSet.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptMemory.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Sets and cues all link with this one priority, so the order within a list comes from the order
// of linking alone: the latest stands in front.
constexpr int32_t kListPriority = 256;
// A message without a duration stays this long (two seconds) after the group starts.
constexpr uint32_t kUntimedShown = 12000;
// A timed message starts fading this long before its end.
constexpr int64_t kFadeLead = 60;

// A bare list head, not a set itself; the casts to MessageSet start at its successor.
GcNode g_sets;
int32_t g_nextHandle = 1;

// Sets and cues come from the script machine's allocator when one is installed, else the default heap; the
// list heads never delete them, so every node is taken out here before its memory goes back.
template <typename T>
T* Allocate()
{
    // The block is raw memory for placement new, so a type with stricter alignment than the
    // ordinary heap's must not come through here.
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* block = ScriptMemAlloc(sizeof(T));
    return block != nullptr ? new (block) T : nullptr;
}

template <typename T>
void Free(T* node)
{
    // Placement new has no matching delete: the destructor runs by hand, then the block goes back
    // to the allocator it came from.
    node->~T();
    ScriptMemFree(node);
}

GdlgItem* MessageOf(MessageSet* set, int32_t group, int32_t message)
{
    // Negative indices are refused before the cast, which would turn -1 into 4294967295.
    if (set == nullptr || message < 0)
        return nullptr;
    GdlgGroup* record = set->holder.GetGroup(group);
    return record != nullptr ? record->Item(uint32_t(message)) : nullptr;
}

GdlgLine* LineOf(MessageSet* set, int32_t group, int32_t message, int32_t line)
{
    GdlgItem* item = MessageOf(set, group, message);
    return item != nullptr && line >= 0 ? item->Line(uint32_t(line)) : nullptr;
}

int32_t GroupIndex(const GcGdlgFile& holder, const char* label)
{
    if (label == nullptr)
        return -1;
    const int32_t count = holder.GetGroupCount();
    for (int32_t i = 0; i < count; ++i) {
        // A group may have no label; it is skipped before strcmp, which must not get a null
        // string.
        const GdlgGroup* group = holder.GetGroup(i);
        if (group != nullptr && group->name != 0 && std::strcmp(group->Name(), label) == 0)
            return i;
    }
    return -1;
}

// Only while a cut-scene plays do its speed and its subtitle switch matter.
Demo* PlayingCutScene()
{
    Demo* demo = Demo::Current();
    return demo != nullptr && demo->State() != kDemoIdle ? demo : nullptr;
}

// Moves a cue by at most one visible stage per update. Shown and fading are tested in one else-if
// chain, so a cue that starts to fade here is not done before the next call, after DrawCue has
// lowered its fade. A cue whose time is already past goes from waiting to fading in one call with
// its fade still 0, and is done on the next without having been visible.
void AdvanceCue(MessageCue& cue, uint32_t clock)
{
    const GdlgItem& message = *cue.message;
    const uint32_t duration = uint32_t(message.duration);
    if (cue.state == kMessageCueWaiting) {
        // A message without a duration ignores its start time and shows at once.
        if (duration != 0 && clock < uint32_t(message.startTime))
            return;
        cue.state = kMessageCueShown;
    }
    if (cue.state == kMessageCueShown) {
        bool over;
        if (duration == 0) {
            over = clock > kUntimedShown;
        } else {
            // The sum is made in 64 bits so that a late start plus a long duration can't wrap.
            // With start 6000 and duration 3000 the fade begins at 8940; a duration below the lead
            // at start 0 gives a negative end, which counts as 0.
            const int64_t end = int64_t(uint32_t(message.startTime)) + duration - kFadeLead;
            over = int64_t(clock) >= (end < 0 ? 0 : end);
        }
        if (over)
            cue.state = kMessageCueFading;
    } else if (cue.state == kMessageCueFading && cue.fade <= 0) {
        cue.state = kMessageCueDone;
    }
}

void AdvanceClock(MessageSet& set)
{
    const int32_t frames = GameFrame.frames;
    if (Demo* demo = PlayingCutScene()) {
        const float next = float(set.clock) + 100.0f * float(frames) * demo->speed;
        // Converting a float outside the target's range is undefined, so the bounds come first;
        // 4294967040 is the largest float below 2^32. A negative speed runs the clock back no
        // further than 0, and NaN also ends at 0. For example, 2 frames at speed 0.5 add 100.
        set.clock = next > 0.0f && next < 4294967040.0f ? uint32_t(next) : (next > 0.0f ? UINT32_MAX : 0u);
    } else {
        set.clock += uint32_t(100 * int64_t(frames));
    }
}

// Starts group (a record of the set's holder, or null) as StartGroup does; start is the clock it begins at.
bool Start(MessageSet* set, GdlgGroup* group, uint32_t start, bool setFlag)
{
    // A set that is playing, paused or finished is busy. Asking for its current group again just
    // rewinds the clock, ignoring start and leaving the cues as they are; a different or null
    // group is refused.
    if (set->state != kMessageSetIdle) {
        if (group != nullptr && group == set->group) {
            set->clock = 0;
            return true;
        }
        return false;
    }
    if (group == nullptr)
        return false;
    if (set->group != nullptr)
        return true;
    // Cues first, so that a set short of memory stays idle rather than playing half a group.
    GcStrImage* image = set->CurrentImage();
    // Runs from the last message to the first because each cue is linked in front of the one
    // before, which leaves the list in message order. The count is made signed so that the loop
    // can end below 0. A group without messages gets no cues and finishes at the next StepAll.
    for (int32_t i = int32_t(group->itemCount) - 1; i >= 0; --i) {
        MessageCue* cue = Allocate<MessageCue>();
        if (cue == nullptr) {
            set->DeleteCues();
            return false;
        }
        cue->message = group->Item(uint32_t(i));
        // Each cue keeps the image that was current at the start; DrawCue does not ask the set
        // again.
        cue->textImage = image;
        if (cue->message == nullptr) {
            Free(cue);
            continue;
        }
        cue->LinkSorted(&set->cues, kListPriority);
    }
    if (setFlag)
        SetMessagePlaying(true);
    set->state = kMessageSetPlaying;
    set->group = group;
    set->clock = start;
    return true;
}

} // namespace

MessageSet::MessageSet() = default;

MessageSet::~MessageSet()
{
    // The list head would not free its nodes, so the cues must go before the members are
    // destroyed.
    DeleteCues();
}

void MessageSet::DeleteCues()
{
    // Ends because destroying a cue also takes it out of the list, so FirstCue gives the next one
    // each time.
    while (MessageCue* cue = FirstCue())
        Free(cue);
}

void MessageSet::DeleteFirstCue()
{
    if (MessageCue* cue = FirstCue())
        Free(cue);
}

int32_t MessageSet::Create(void* block, uint32_t size)
{
    MessageSet* set = Allocate<MessageSet>();
    if (set == nullptr)
        return 0;
    set->LinkSorted(&g_sets, kListPriority);
    set->handle = g_nextHandle;
    // Without a block the holder stays empty, and every lookup fails as for a block that did not convert.
    if (block != nullptr)
        set->holder.LoadFromMemory(block, size);
    // Handles only grow; one past the largest would wrap, and a wrapped handle could name an old set.
    if (g_nextHandle < INT32_MAX)
        ++g_nextHandle;
    return set->handle;
}

MessageSet* MessageSet::First()
{
    return static_cast<MessageSet*>(g_sets.Next());
}

MessageSet* MessageSet::NextSet() const
{
    return static_cast<MessageSet*>(Next());
}

int32_t MessageSet::NextHandle()
{
    return g_nextHandle;
}

MessageSet* MessageSet::FindRecord(int32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (MessageSet* set = First(); set != nullptr; set = set->NextSet())
        if (set->handle == handle)
            return set;
    return nullptr;
}

MessageSet* MessageSet::FindRecord(const MessageSet* wanted)
{
    // The address is compared, never read through, so a pointer kept past its set's end may be
    // passed in.
    for (MessageSet* set = First(); set != nullptr; set = set->NextSet())
        if (set == wanted)
            return set;
    return nullptr;
}

bool MessageSet::SetTextImage(MessageSet* set, void* image, uint32_t size)
{
    if (set == nullptr)
        return false;
    // With the bound image dropped, CurrentImage returns the own image, even when the load fails.
    // A null image therefore strips the set of its image and returns false.
    set->boundImage = nullptr;
    if (set->ownImage.loaded)
        set->ownImage.Unload();
    return image != nullptr && set->ownImage.Load(image, size);
}

void MessageSet::Destroy(int32_t handle)
{
    if (MessageSet* set = FindRecord(handle))
        Free(set);
}

void MessageSet::DestroyAll()
{
    while (MessageSet* set = First())
        Free(set);
    // Counting starts over, so callers must drop every handle from before this call: it could
    // match a new set.
    g_nextHandle = 1;
    SetMessagePlaying(false);
}

bool MessageSet::StartGroup(int32_t handle, const char* label)
{
    MessageSet* set = FindRecord(handle);
    if (set == nullptr)
        return false;
    // An unknown or null label becomes a null group, which Start refuses.
    const int32_t index = GroupIndex(set->holder, label);
    return Start(set, index >= 0 ? set->holder.GetGroup(index) : nullptr, 0, true);
}

bool MessageSet::StartGroupAt(int32_t handle, int32_t group, uint32_t start, bool setFlag)
{
    MessageSet* set = FindRecord(handle);
    return set != nullptr && Start(set, set->holder.GetGroup(group), start, setFlag);
}

void MessageSet::Stop(int32_t handle)
{
    if (MessageSet* set = FindRecord(handle)) {
        // The flag drops at once, but a playing set keeps its group for two more updates: the
        // first finds no cue and marks it finished, the second makes it idle. Until then IsIdle is
        // false and another group can't start.
        SetMessagePlaying(false);
        set->DeleteCues();
    }
}

void MessageSet::Pause(int32_t handle)
{
    if (MessageSet* set = FindRecord(handle))
        set->state = kMessageSetPaused;
}

void MessageSet::Resume(int32_t handle)
{
    if (MessageSet* set = FindRecord(handle))
        set->state = kMessageSetPlaying;
}

bool MessageSet::IsIdle(int32_t handle)
{
    MessageSet* set = FindRecord(handle);
    // Tests the group, not the state, so a paused or just finished set still counts as busy, while
    // an unknown handle counts as idle.
    return set == nullptr || set->group == nullptr;
}

bool MessageSet::IsAnyPlaying()
{
    for (MessageSet* set = First(); set != nullptr; set = set->NextSet())
        if (set->state == kMessageSetPlaying)
            return true;
    return false;
}

void MessageSet::SetAllClocks(float time)
{
    // Out of range (and NaN) reads as 0 rather than as whatever the conversion would give.
    const uint32_t clock = time > 0.0f && time < 4294967040.0f ? uint32_t(time) : 0u;
    for (MessageSet* set = First(); set != nullptr; set = set->NextSet())
        set->clock = clock;
}

void MessageSet::StepAll()
{
    // The cue is judged by the clock as it stood before this update's frames are added, so a new
    // group is first seen at exactly its start value.
    for (MessageSet* set = First(); set != nullptr; set = set->NextSet()) {
        if (set->state == kMessageSetPlaying) {
            MessageCue* cue = set->FirstCue();
            if (cue == nullptr)
                set->state = kMessageSetFinished;
            else
                AdvanceCue(*cue, set->clock);
            AdvanceClock(*set);
        } else if (set->state == kMessageSetFinished) {
            // Runs one update after the last cue went; clearing the group here is what makes
            // IsIdle true and lets Start accept a new one.
            SetMessagePlaying(false);
            set->group = nullptr;
            set->state = kMessageSetIdle;
            set->clock = 0;
        }
    }
    TaskManager::QueueDrawCallback(kDrawPriority, DrawAll, nullptr);
}

GcStrImage* MessageSet::TextImage(MessageSet* set)
{
    if (set == nullptr)
        return nullptr;
    // Never null for an existing set, though the image may not be loaded. Draw passes left from an
    // earlier use are taken off before the caller gets it.
    GcStrImage* image = set->CurrentImage();
    image->SetDrawPasses(nullptr, 0);
    return image;
}

GcStrImage* MessageSet::TextImageOf(int32_t handle)
{
    MessageSet* set = FindRecord(handle);
    // Null when the own image is not loaded and none is bound, unlike TextImage.
    return set != nullptr ? set->MeasuringImage() : nullptr;
}

GcGdlgFile* MessageSet::HolderOf(int32_t handle)
{
    MessageSet* set = FindRecord(handle);
    // Points into the set itself, so it must not be kept beyond the set's destruction.
    return set != nullptr ? &set->holder : nullptr;
}

int32_t MessageSet::FindGroupIndex(int32_t handle, const char* label)
{
    MessageSet* set = FindRecord(handle);
    return set != nullptr ? GroupIndex(set->holder, label) : -1;
}

int32_t MessageSet::GetGroupCount(int32_t handle)
{
    MessageSet* set = FindRecord(handle);
    return set != nullptr ? set->holder.GetGroupCount() : -1;
}

const char* MessageSet::GetGroupLabel(int32_t handle, int32_t group)
{
    MessageSet* set = FindRecord(handle);
    const GdlgGroup* record = set != nullptr ? set->holder.GetGroup(group) : nullptr;
    return record != nullptr ? record->Name() : nullptr;
}

int32_t MessageSet::GetMessageCount(int32_t handle, int32_t group)
{
    MessageSet* set = FindRecord(handle);
    const GdlgGroup* record = set != nullptr ? set->holder.GetGroup(group) : nullptr;
    return record != nullptr ? record->itemCount : -1;
}

int32_t MessageSet::GetMessageCount(int32_t handle, const char* label)
{
    // A label that is not found passes on as -1, which the index version reports as its own miss;
    // the other label overloads work the same way.
    return GetMessageCount(handle, FindGroupIndex(handle, label));
}

int32_t MessageSet::GetLineCount(int32_t handle, int32_t group, int32_t message)
{
    const GdlgItem* item = MessageOf(FindRecord(handle), group, message);
    return item != nullptr ? item->lineCount : -1;
}

int32_t MessageSet::GetLineCount(int32_t handle, const char* label, int32_t message)
{
    return GetLineCount(handle, FindGroupIndex(handle, label), message);
}

const char16_t* MessageSet::GetLineText(int32_t handle, int32_t group, int32_t message, int32_t line)
{
    const GdlgLine* record = LineOf(FindRecord(handle), group, message, line);
    return record != nullptr ? record->Wide() : nullptr;
}

const char16_t* MessageSet::GetLineText(int32_t handle, const char* label, int32_t message, int32_t line)
{
    return GetLineText(handle, FindGroupIndex(handle, label), message, line);
}

const char* MessageSet::GetLineBytes(int32_t handle, int32_t group, int32_t message, int32_t line)
{
    const GdlgLine* record = LineOf(FindRecord(handle), group, message, line);
    return record != nullptr ? record->Name() : nullptr;
}

void MessageSet::GetMessageTiming(int32_t handle, int32_t group, int32_t message, uint32_t* start, uint32_t* duration)
{
    // Both results are written on every path, so neither pointer may be null.
    const GdlgItem* item = MessageOf(FindRecord(handle), group, message);
    *start = item != nullptr ? uint32_t(item->startTime) : 0;
    *duration = item != nullptr ? uint32_t(item->duration) : 0;
}

void MessageSet::GetMessageTiming(int32_t handle, const char* label, int32_t message, uint32_t* start,
                                  uint32_t* duration)
{
    GetMessageTiming(handle, FindGroupIndex(handle, label), message, start, duration);
}

void MessageSet::SetScale(int32_t handle, float scale)
{
    if (MessageSet* set = FindRecord(handle)) {
        // The scale stays on the image until it is set again, and a bound image changes for
        // everyone who draws with it.
        GcStrImage* image = set->CurrentImage();
        image->scaleX = scale;
        image->scaleY = scale;
    }
}

RslTable* FindLanguageMessageItem(RslTable* list)
{
    if (list == nullptr)
        return nullptr;
    // The position is the language number, so the order must stay: 3 picks "MESSAGE_FR", while 9
    // or -1 fails the range test and takes entry 1.
    static const char* const kItems[] = {"MESSAGE_JP", "MESSAGE_US", "MESSAGE_GR", "MESSAGE_FR",
                                         "MESSAGE_SP", "MESSAGE_IT", "MESSAGE_CS", "MESSAGE_CT"};
    const int32_t language = GameSystem.gameLanguage;
    return list->FindTable(language >= 0 && language < 8 ? kItems[language] : kItems[1]);
}

int32_t CreateMessageSetFromItem(RslTable* item)
{
    void* block = item != nullptr ? item->GetItemData(0) : nullptr;
    if (block == nullptr)
        return 0;
    const int32_t handle = MessageSet::Create(block, item->GetItemSize(0));
    // If Create ran out of memory the handle is 0, FindRecord gives null and SetTextImage does
    // nothing. A failed image load is not reported; the set still serves its texts.
    if (void* image = item->GetItemData(1))
        MessageSet::SetTextImage(MessageSet::FindRecord(handle), image, item->GetItemSize(1));
    return handle;
}

int32_t MessagePlaying = 0;

void SetMessagePlaying(bool on)
{
    MessagePlaying = on ? 1 : 0;
}
