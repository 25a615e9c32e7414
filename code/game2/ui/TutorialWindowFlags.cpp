#include "game2/ui/TutorialWindowFlags.h"

#include "engine/core/ServiceCensus.h"

uint8_t TutorialWindowFlags::windowExists = 0;
uint8_t TutorialWindowFlags::stunLesson = 0;

namespace {

// Nothing raises the stun lesson until the battle tutorial is built.
const CensusEntry g_stunLessonCensus("BattleTutorialStunLesson", [] { return false; });

TutorialMessageMaker* g_tutorialMessageMaker = nullptr;
const CensusEntry g_tutorialMessageCensus("TutorialMessageMaker", [] { return g_tutorialMessageMaker != nullptr; });

} // namespace

TutorialMessageMaker* GetTutorialMessageMaker()
{
    return g_tutorialMessageMaker;
}

void SetTutorialMessageMaker(TutorialMessageMaker* maker)
{
    g_tutorialMessageMaker = maker;
}
