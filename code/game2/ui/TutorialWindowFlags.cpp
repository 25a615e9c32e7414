#include "game2/ui/TutorialWindowFlags.h"

#include "engine/core/ServiceCensus.h"

uint8_t TutorialWindowFlags::windowExists = 0;
uint8_t TutorialWindowFlags::pagesShowing = 0;
uint8_t TutorialWindowFlags::stunLesson = 0;
uint8_t TutorialWindowFlags::gymTutorialDone = 0;

namespace {

TutorialMessageMaker* g_tutorialMessageMaker = nullptr;
const CensusEntry g_tutorialMessageCensus("TutorialMessageMaker", [] { return g_tutorialMessageMaker != nullptr; });
// The stun lesson is raised by the window the maker opens: it is owned once the maker is in.
const CensusEntry g_stunLessonCensus("BattleTutorialStunLesson", [] { return g_tutorialMessageMaker != nullptr; });

} // namespace

TutorialMessageMaker* GetTutorialMessageMaker()
{
    return g_tutorialMessageMaker;
}

void SetTutorialMessageMaker(TutorialMessageMaker* maker)
{
    g_tutorialMessageMaker = maker;
}
