#pragma once
// The top of the program: the process entry's guarded start-up, the store client brought up and down
// around the engine, and the bootstrap that keeps the program to a single instance, fills the game hook
// table, builds the platform, the window and the application, installs the crash-dump filter and drives
// the window loop from start to the end of the process.
#include "engine/app/GameHooks.h"

// The hook table of this program: the game's four entry points with the application name "KVZ2", the
// settings file "kvz2.ini" and the movie extension ".webm"; the shutdown hook stays empty.
GameHookTable ProgramGameHooks(bool (*init)(), bool (*tick)(), bool (*frameBegin)(), void (*frameClear)());

// -1 when another instance runs (its window is focused, maximised and brought to the front, and one line on
// the error output says so). Otherwise the program runs and the process ends inside (exit code 0; or 1,
// before the window is shown, when a data archive is missing or the render device cannot start, and
// after a frame whose start-up could not go on); it does not return. The reports go to the program log
// (ProgramLog.h) from here on.
int Bootstrap(const GameHookTable& hooks);
// The store client around Bootstrap; gives what Bootstrap returned.
int StartUp(const GameHookTable& hooks);
// The process entry: StartUp, with anything that escapes it turned into -1 (outside a debugger), and a
// fault on the main thread first written to the store's crash report, then handed on to the crash-dump
// filter. SIGTERM and SIGINT close the window, as its close button does.
int RunProgram(const GameHookTable& hooks);

// The program's command line, before RunProgram. "--headless" runs without a display, a sound device or
// a graphics library: the null graphics driver, which draws nothing, and SDL's offscreen video and dummy
// audio drivers, whatever the environment says. "--record-pipeline-keys" reports in the log each graphics
// pipeline the run builds (engine/app/PipelineKeyRecord.h). "--screenshots FOLDER" writes every 60th
// presented frame into FOLDER (engine/app/ScreenshotWriter.h). Any other word is reported on the error
// output and ignored.
void ApplyProgramArguments(int argc, const char* const* argv);

// The environment setting that ends a run after that many frames, as a close of the window would: for
// automated runs of the program only.
inline constexpr const char* kFrameLimitVariable = "KVZ2_AUTOMATION_FRAME_LIMIT";
