/*
 * Fills the slots through which other code reaches the message interface: most parts bring their
 * own installer, while the scrolling caption's create function is entered here directly.
 */
#include "game2/ui/messages/MessageInstall.h"

#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/ui/messages/MessageSetPorts.h"
#include "game2/ui/messages/SysMessage.h"
#include "game2/ui/messages/SysTelop.h"
#include "game2/ui/screens/KeyGuide.h"

void InstallMessageInterface()
{
    InstallMessageSets();
    TaskRegistry[SysTelop::kRegistryEntry].create = SysTelop::Create;
    KeyGuide::InstallLoader();
    InstallMessageWindows();
    InstallTutorialWindow();
}
