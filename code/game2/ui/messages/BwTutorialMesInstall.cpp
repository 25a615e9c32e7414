// The tutorial window in the program: the task registry's create entry and the maker behind the script
// commands and the stage's tutorial gimmicks.
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/BwTutorialMes.h"

namespace {

// A request's mode is the window's kind; the list follows from the kind.
class ProgramTutorialMaker final : public TutorialMessageMaker {
public:
    bool Open(const TutorialMessageRequest& request) override
    {
        return StartTutorialWindow(request.mode, request.label, request.wait) != nullptr;
    }
};

ProgramTutorialMaker g_programTutorialMaker;

} // namespace

void InstallTutorialWindow()
{
    TaskRegistry[BwTutorialMes::kRegistryEntry].create = BwTutorialMes::Create;
    SetTutorialMessageMaker(&g_programTutorialMaker);
}
