#include "game2/ui/TutorialWindowFlags.h"

uint8_t TutorialWindowFlags::windowExists = 0;
