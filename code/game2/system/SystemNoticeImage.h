#pragma once
// The built-in text image of the system notices (disc, controller, battery, error, saving and storage
// notices) that the game binds at start-up and its system-notice screen draws: a "STRIMAG2" image in the
// file's big-endian form of 42 messages (each notice in English, German, French, Spanish, Italian and Dutch;
// the last one blank), 113 lines and 64 glyphs over a 256 x 128 I4 glyph texture.
#include <cstdint>

class GcStrImage;

constexpr uint32_t kSystemNoticeImageSize = 49664;

// The image as the program carries it; binding converts in place, so users bind a copy.
const uint8_t* SystemNoticeImage();
// The font the notices are drawn from, bound by BindSystemNotices.
GcStrImage& SystemNoticeFont();
// Binds a copy of the image, held for the process's life as registered texture memory; true once bound.
bool BindSystemNotices();
