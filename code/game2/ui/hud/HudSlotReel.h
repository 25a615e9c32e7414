#pragma once
// The heads-up slot reel as player code reaches it through the interface services: its bonus flags, its
// start and whether it is on screen. Null until the program installs its reel. Main thread only.
class SlotReel;

SlotReel* HudSlotReel();
void SetHudSlotReel(SlotReel* reel);
