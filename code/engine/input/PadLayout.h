#pragma once
// What every game pad shows the game, whichever layer reads it: the direction-pad angle, the button
// order that XInput pads and the named HID pads share, and the six stick and trigger axes of a pad.
// Game code reads pad buttons by index, so a pad that follows this layout needs no mapping of its own.
#include <cstdint>

#include "engine/input/AxesInterface.h"
#include "engine/input/ButtonsInterface.h"

// The direction pad as one angle in hundredths of a degree, down 0 and growing clockwise seen from above
// (right 9000, up 18000, left 27000), or HatCentred. Opposite directions cancel each other.
int32_t HatAngle(bool up, bool down, bool left, bool right);

// State bytes of the shared button layout.
enum PadButton : uint32_t {
    kPadDpadUp = 0,
    kPadDpadDown = 1,
    kPadDpadLeft = 2,
    kPadDpadRight = 3,
    kPadStart = 4,
    kPadBack = 5,
    kPadLeftThumb = 6,
    kPadRightThumb = 7,
    kPadLeftShoulder = 8,
    kPadRightShoulder = 9,
    kPadBigButton = 10,
    kPadA = 11,
    kPadB = 12,
    kPadX = 13,
    kPadY = 14,
    kPadButtonCount = 15,
};

// Codes of the direction-pad descriptors; every other button has code 0.
enum PadDirectionCode : uint16_t {
    kPadCodeLeft = 1,
    kPadCodeRight = 2,
    kPadCodeUp = 4,
    kPadCodeDown = 8,
};

// Sizes the buttons to the shared layout (labels, codes, every byte up) with one centred hat.
void BuildPadButtons(ButtonsInterface& buttons);

// Sets the four direction bytes of the shared layout and the hat from them.
void SetPadDirections(ButtonsInterface& buttons, bool up, bool down, bool left, bool right);

enum PadAxis : uint32_t {
    kPadLeftThumbX = 0,
    kPadLeftThumbY = 1,
    kPadRightThumbX = 2,
    kPadRightThumbY = 3,
    kPadLeftTrigger = 4,
    kPadRightTrigger = 5,
    kPadAxisCount = 6,
};

// Sizes the axes to the six stick and trigger axes ("LEFT_THUMB_X" ... "RIGHT_TRIGGER"), all at rest.
void BuildPadAxes(AxesInterface& axes);
