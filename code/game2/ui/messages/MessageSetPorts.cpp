/*
 * Adapts message sets to the two interfaces through which movies and cut-scenes show their texts.
 * Callers hold a set's address, and each call on a set turns it back into a handle by searching
 * the list, so a null or destroyed set ends as handle 0 and the call does nothing.
 * InstallMessageSets hands both adapters to their users.
 */
#include "game2/ui/messages/MessageSetPorts.h"

#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MovieSubtitlesPort.h"
#include "game2/system/ybdemo/DemoCaption.h"
#include "game2/ui/messages/MessageSet.h"

namespace {

// A set built from the list's language item, as its address (null without an item).
MessageSet* BuildFromList(RslTable* list)
{
    // A list without a usable item gives handle 0, which FindRecord turns into null.
    return MessageSet::FindRecord(CreateMessageSetFromItem(FindLanguageMessageItem(list)));
}

int32_t HandleOf(const void* set)
{
    const MessageSet* record = MessageSet::FindRecord(static_cast<const MessageSet*>(set));
    return record != nullptr ? record->handle : 0;
}

class MovieSubtitles final : public MovieSubtitlesPort {
public:
    MessageSet* Build(RslTable* list) override { return BuildFromList(list); }
    void Start(MessageSet* subtitles, const char* group) override { MessageSet::StartGroup(HandleOf(subtitles), group); }
    void Stop(MessageSet* subtitles) override { MessageSet::Stop(HandleOf(subtitles)); }
    void Free(MessageSet* subtitles) override { MessageSet::Destroy(HandleOf(subtitles)); }
};

class CutSceneCaptions final : public DemoCaptionSets {
public:
    void* Build(RslTable* list) override { return BuildFromList(list); }
    void StartGroup(void* set, const char* group) override { MessageSet::StartGroup(HandleOf(set), group); }
    // True for a paused set too, as it still has its group.
    bool IsPlaying(void* set) override { return !MessageSet::IsIdle(HandleOf(set)); }
    void SetPlayMode(void* set, int32_t mode) override
    {
        // Every mode other than paused resumes the set.
        if (mode == kMessageSetPaused)
            MessageSet::Pause(HandleOf(set));
        else
            MessageSet::Resume(HandleOf(set));
    }
    // Moves all sets, not one. Times near the top of the 32-bit range fail SetAllClocks' bound and
    // become 0.
    void SeekAll(uint32_t time) override { MessageSet::SetAllClocks(float(time)); }
    void Destroy(void* set) override { MessageSet::Destroy(HandleOf(set)); }
};

} // namespace

MovieSubtitlesPort& MessageSetMovieSubtitles()
{
    // Made at the first call and kept until the program ends, so the installed address stays
    // valid.
    static MovieSubtitles subtitles;
    return subtitles;
}

DemoCaptionSets& MessageSetCutSceneCaptions()
{
    static CutSceneCaptions captions;
    return captions;
}

void InstallMessageSets()
{
    MainPortSet.subtitles = &MessageSetMovieSubtitles();
    DemoCaption::SetSets(&MessageSetCutSceneCaptions());
}
