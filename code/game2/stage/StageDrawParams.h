#pragma once
// The stage's draw settings from its parameter text: the draw type the stage model is made with, the toon
// colour, the draw order, whether area streaming skips low areas, and the fog, which is also handed to
// the game library's fog state.
#include <cstdint>

struct StageDrawSettings {
    uint8_t drawType = 0;
    uint8_t toonEnabled = 0;
    uint32_t toonColour = 0; // 0xRRGGBBAA
    int32_t drawOrder = 0;
    uint8_t lowAreaSkip = 0;
    uint8_t fogEnabled = 0;
    uint32_t fogType = 0; // the graphics fog type
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    uint32_t fogColour = 0; // 0xRRGGBBAA
};

StageDrawSettings& StageDraw();

// The readers take a parameter text of length bytes, which ends at "#EOF" within them; a text without the
// marker there is read as one without keys.
// The draw type: 1 when "#DRAWTYPE" reads 1, else 0 (also for a text without "#EOF").
void ReadStageDrawType(const char* text, int32_t length);
// Toon colour (tint slot 0 of the lighting), draw order, low area skip and fog; absent keys leave their
// defaults (toon and fog off, draw order 0, no skip) and the toon colour value, tint slots and fog state as
// they were. "#FOG" is searched from after "#LOW_AREAHIDE" when that is present.
void ReadStageDrawParams(const char* text, int32_t length);
// The graphics fog type of a parameter text's fog type 1..5; 0 (no fog) for any other.
uint32_t StageFogType(int32_t type);
