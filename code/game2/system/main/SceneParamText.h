#pragma once
// A scene's parameter text (a stage's, or the shooting mini-game arena's), handed to every part of the
// game that takes settings from it, then its two sound keys: "#SOUNDEFFECT" names the effect set of the
// auxiliary buses 0 and 1 (none named clears them), "#SOUNDUNITDISTANCE" the 3D listener's unit distance.
// Each key is searched from the start of the text, which ends at "#EOF" within its length bytes (the
// resource's size: the text is not zero-terminated). Main thread only.
#include <cstdint>

// The unit distance that a reported value leaves in place is the previous one.
void ApplySceneParamText(const char* text, int32_t length);
