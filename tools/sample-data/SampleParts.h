#pragma once
// The small builders the sample's files share: texts of byte lists, nested tables, meshes of boxes made of
// faces, the stage script's draw of the sword and its fade-in.
#include <cstdint>
#include <string>
#include <vector>

#include "support/Gm2Writer.h"
#include "support/ScriptAssembler.h"
#include "support/ravav/RslWriter.h"

std::string Text(const Bytes& bytes);

// A table to nest in a list: its names are written without a string table of its own.
RslWriter Nested();

// A face of a mesh: four corners (indices into the node's positions) in strip order, its normal (in 64ths)
// and texture corners 0 or 1.
struct Face {
    uint16_t corners[4];
    int8_t normal[3];
};

// A mesh of strips, one a face: each vertex its position index, its normal and its texture coordinates
// (1.0 is 1024), the layout of a rigid mesh with one texture-coordinate set. With matrix groups (one per
// position, the binding group that moves it) each vertex leads with its position-matrix index, 3 x its
// group, and its texture-matrix index, the layout of a skinned mesh; the caller names the binding in the
// mesh's skinGroup.
Gm2Writer::Mesh FacesMesh(const std::vector<Face>& faces, uint16_t positions,
                          const std::vector<uint8_t>& matrixGroups = {});

// A box of half-width w and height h standing on the node's origin, open at the bottom: its corners, its
// bounds and its faces. The models draw without culling, so each face shows from both sides.
void MakeBox(Gm2Writer::Node& body, float w, float h);

// A motion of the given length in frames that keeps the character still where it stands: one "body" track
// and no move of its own.
Bytes StillMotion(uint32_t frames);

// The stage script's imports the sword's draw calls, by their numbers in the script.
struct DrawImports {
    uint16_t waitVsync, callDraw, drawPaused, resumeDraw;
};

// The body of a function that draws the player's sword: it asks for the draw each frame until the player
// takes it, then waits for the show's pause and ends it (the pad then lights the blade).
void WriteSwordDraw(ScriptCode& code, const DrawImports& imports);

// The end of a stage script's set-up: it waits a frame at a time until the stage reports itself loaded
// ("StageIsLoad"), then asks for the screen's fade-in, so that the loading screen takes its closing picture of
// the new stage drawn rather than of a screen the stage has not drawn on yet. waitVsync and fadeIn are the
// script's own imports of "WaitVsync" and "FadeIn".
void WriteFadeInOnceLoaded(ScriptAssembler& program, ScriptCode& setUp, uint16_t waitVsync, uint16_t fadeIn);
