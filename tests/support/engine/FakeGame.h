#pragma once
// A game behind the hook table, for runs of the program's start-up in a child process. It wraps the
// program's own hooks: their init (which starts the graphics emulation) runs first, and their tick ends each
// of its ticks. On its second frame it draws through the emulation's entry points the way game code does: a
// quad of kFakeGameQuadColour over the eight leftmost columns of the picture on a picture cleared to
// kFakeGameClearColour, copies the top-left 16 x 16 pixels into a texture object (GxCopyTex) and reads that
// back. It writes what it saw into a report file of "name value" lines:
//   services-build ID    the graphics services' build identifier ("services none" when there are none)
//   services-quad-indices made|missing, services-white-texture made|missing: the quad renderer's device objects
//   services-cff-hinting N  the font engine's "cff" hinting engine
//   start-pipelines N    pipelines in the emulation's table once its start-up ran (replayed from the cache file)
//   start-scissor L,T,R,B  the emulation's scissor in console pixels once the init ran
//   frame-ends N         the emulation's frame-end (draw-done) hook calls once the drawing frame's tick ended
//   frame-pipelines N    pipelines in the table after the drawing frame
//   copy-quad RRGGBBAA   copied pixel (3, 8), under the quad
//   copy-clear RRGGBBAA  copied pixel (12, 8), beside it
//   key HEX              the file bytes of each pipeline key in the table after the frame, one line each
// A probe of the caller's, when given, runs on the drawing frame after these, before the program's tick,
// and its lines join the report. The hooks are plain functions, so the game is one per process.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/GameHooks.h"

inline constexpr uint32_t kFakeGameQuadColour = 0x20C040FF;
inline constexpr uint32_t kFakeGameClearColour = 0x102030FF;

using FakeGameProbe = std::vector<std::string> (*)();

// The hooks of a game over the program's hooks that reports to reportPath.
GameHookTable FakeGameHooks(const std::string& reportPath, const GameHookTable& program,
                            FakeGameProbe probe = nullptr);
