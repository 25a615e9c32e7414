/*
 * Plays one message set alongside the cut-scene, going through the installed DemoCaptionSets for
 * all work on it. The constructor builds the set, Update starts its group and watches for its end,
 * and the ending state destroys it. The interface is shared by every caption object and has to be
 * installed before one is constructed.
 */
#include "game2/system/ybdemo/DemoCaption.h"

#include "engine/core/ServiceCensus.h"

namespace {

DemoCaptionSets* g_sets = nullptr;
const CensusEntry g_census("DemoCaptionSets", [] { return g_sets != nullptr; });

} // namespace

void DemoCaption::SetSets(DemoCaptionSets* sets)
{
    g_sets = sets;
}

DemoCaptionSets* DemoCaption::Sets()
{
    return g_sets;
}

DemoCaption::DemoCaption(RslTable* list) : DemoObject(nullptr, kDemoCaption)
{
    set = g_sets != nullptr && list != nullptr ? g_sets->Build(list) : nullptr;
    if (set == nullptr)
        state = kDemoObjectFinished;
}

DemoCaption::~DemoCaption()
{
    if (set != nullptr && g_sets != nullptr)
        g_sets->Destroy(set);
}

void DemoCaption::Seek(float time)
{
    // Converting a negative, NaN or too large float to uint32_t is undefined, so such times become
    // 0; 250.7 becomes 250.
    if (g_sets != nullptr)
        g_sets->SeekAll(time > 0.0f && time < 4294967040.0f ? uint32_t(time) : 0u);
}

void DemoCaption::Update()
{
    switch (state) {
    case kDemoObjectBuilt:
        state = kDemoObjectReady;
        break;
    case kDemoObjectStart:
        if (set != nullptr)
            g_sets->StartGroup(set, "DEMO");
        state = kDemoObjectPlaying;
        break;
    case kDemoObjectPlaying:
        if (set == nullptr || !g_sets->IsPlaying(set))
            state = kDemoObjectEnding;
        break;
    case kDemoObjectEnding:
        if (set != nullptr && g_sets != nullptr)
            g_sets->Destroy(set);
        // Cleared so that the destructor does not destroy the set a second time.
        set = nullptr;
        state = kDemoObjectFinished;
        break;
    default:
        break;
    }
}

bool DemoCaption::Pause()
{
    DemoObject::Pause();
    if (set != nullptr)
        g_sets->SetPlayMode(set, 2);
    return true;
}

bool DemoCaption::Resume()
{
    DemoObject::Resume();
    if (set != nullptr)
        g_sets->SetPlayMode(set, 1);
    return true;
}
