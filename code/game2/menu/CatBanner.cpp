/*
 * Steps the banner's slide by one fixed move per call. The strip settles first, then the text, and
 * both hold until confirm starts the way out, text leading.
 */
#include "game2/menu/CatBanner.h"

#include "game2/menu/WmMenuWorld.h"

void CatBanner::Update(bool confirmPressed)
{
    switch (state) {
    case 1:
        PlayMenuSound(kSoundIn);
        state = 2;
        break;
    case 2:
        x1 += kSlideStep;
        if (x1 > 0.0f) {
            x1 = 0.0f;
            state = 3;
        }
        break;
    case 3:
        x2 += kSlideStep;
        if (x2 > 0.0f) {
            x2 = 0.0f;
            state = 4;
        }
        break;
    case 4:
        alpha = 255;
        if (confirmPressed) {
            PlayMenuSound(kSoundConfirm);
            PlayMenuSound(kSoundConfirm2);
            state = 5;
        }
        break;
    case 5:
        x2 += kSlideStep;
        if (x2 > kOutRight) {
            PlayMenuSound(kSoundOut);
            x2 = kOutRight;
            state = 6;
        }
        alpha -= kFadeStep;
        break;
    case 6:
        x1 += kSlideStep;
        if (x1 > kOutRight) {
            x1 = kOutRight;
            state = kFinished;
        }
        alpha -= kFadeStep;
        break;
    // States 0 and 7 land here, so the offsets are back at -800 before the next Start.
    default:
        Reset();
        break;
    }
    // Draw masks alpha to its low byte, so a negative value would show as nearly opaque.
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}
