#pragma once
// The program's "--screenshots FOLDER": every kScreenshotInterval-th frame the swap chain presents is
// written into FOLDER as a binary PPM image named by its number ("frame-00060.ppm"), for the project's
// screenshot script. Only the GL driver presents pixels; the null driver writes nothing. The images are
// written on the presenting thread, each under its name only once whole (a write that fails is said on the
// error output and leaves nothing); the program ends only after its last frame is presented (App::Quit),
// so a run with a frame limit writes the image of its last frame too.
#include <cstdint>
#include <string>

inline constexpr uint32_t kScreenshotInterval = 60;

// Starts writing into folder, made when missing; false (and nothing written) when it cannot be made.
bool StartScreenshots(const std::string& folder);
