/*
 * Keeps the one shared state of the screen filter and moves its two animations, a row jitter and a
 * parameter pulse. Setup must run first: until it sets the loaded mark, Tick and Capture leave the
 * state alone. StartJitter and StartPulse only store numbers; Tick turns them into row shifts and
 * pulsed parameters for the drawing to read. The parameters and the enable flag sit in the
 * settings that FilmNoiseFilter returns, the off mark in the state, and ReadFilterParams sets both
 * switches from a scene's text.
 */
#include "game2/effect/FilmFilter.h"

#include "game2/effect/FilmNoiseParams.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/data/ParamText.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "platform/crt/CrtRand.h"

namespace {

// A scale of 50 repeats the noise image twice across the screen (100 / 50), and a tint alpha of 30
// percent becomes 76 (30 * 255 / 100).
constexpr int32_t kDefaults[FilmNoiseParams::kValues] = {50, 30, 15, 4, 255, 255, 255};
constexpr const char* kNoiseImages[FilmFilterState::kNoiseImages] = {"Filter\\noise_000.BIN", "Filter\\noise_001.BIN",
                                                                       "Filter\\noise_002.BIN"};
constexpr uint32_t kScreenCopyFormat = 4;
constexpr uint32_t kSecondCopyFormat = 1;
constexpr uint32_t kNoiseWrap = 3;
constexpr int32_t kCopyFilter = 100;
// The pulse pulls parameter 0 down toward this and parameter 1 up toward the other.
constexpr int32_t kPulseFloorA = 11;
constexpr int32_t kPulseCeilingB = 80;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The pulsed value: trunc((target - value) x f + value), f within 0..1, so it lies between the two.
int32_t Toward(int32_t value, int32_t target, float f)
{
    return int32_t((float(target) - float(value)) * f + float(value));
}

} // namespace

FilmFilterState& FilmFilter::State()
{
    static FilmFilterState state;
    return state;
}

int32_t* FilmFilter::GetParams()
{
    return FilmNoiseFilter().values;
}

bool FilmFilter::Enabled()
{
    return FilmNoiseFilter().on != 0;
}

void FilmFilter::SetEnabled(bool on)
{
    FilmNoiseFilter().on = on ? 1 : 0;
}

void FilmFilter::Setup()
{
    FilmFilterState& s = State();
    int32_t* params = GetParams();
    for (int32_t i = 0; i < FilmNoiseParams::kValues; ++i)
        params[i] = kDefaults[i];
    s.frameCount = 0;
    s.off = 1;
    s.pulseScale = s.pulseDuration = s.pulseTimer = 0.0f;
    // Draw reads the pulsed copies, not parameters 0 and 1, so they need values before the first
    // Tick.
    s.pulsedA = kDefaults[0];
    s.pulsedB = kDefaults[1];
    GcTexture::CreateTarget(&s.screenCopy, kCopyWidth, kCopyHeight, kScreenCopyFormat);
    GcTexture::CreateTarget(&s.secondCopy, kCopyWidth, kCopyHeight, kSecondCopyFormat);
    const DxArchive& archive = DaRidiziVude::globalArchive.view;
    for (int32_t i = 0; i < FilmFilterState::kNoiseImages; ++i) {
        uint32_t offset = 0, size = 0;
        // A missing image, or one whose texels would run past its file, leaves the texture empty.
        const bool found = archive.GetImage() != nullptr && archive.FindFile(kNoiseImages[i], &offset, &size) >= 0;
        GcTexture::InitFromImage(found ? reinterpret_cast<GcTextureImage*>(archive.GetImage() + offset) : nullptr,
                                 &s.noise[i], kNoiseWrap, 1, 1, false, found ? size : 0);
    }
    s.loaded = 1;
}

void FilmFilter::Tick()
{
    FilmFilterState& s = State();
    if (s.loaded == 0)
        return;
    // Draw picks the noise image from this count: at 4 ticks per image, counts 4 to 7 show the
    // second and 12 shows the first again.
    ++s.frameCount;

    if (s.jitterIntensity != 0.0f) {
        s.jitterIntensity -= s.jitterDecay;
        if (s.jitterIntensity <= 0.0f)
            s.jitterIntensity = 0.0f;
        if (++s.jitterCounter >= s.jitterPeriod) {
            s.jitterCounter = 0;
            for (int32_t i = 0; i < s.jitterRows; ++i) {
                const float shift = s.jitterIntensity * 2.0f * float(CrtRand()) / 32767.0f - s.jitterIntensity;
                // A draw of 32767 scales to 480, one past the last row, and the modulo brings it
                // back to row 0. The same row can come up twice, and rows not picked keep their
                // earlier shift.
                const int32_t row = int32_t(float(CrtRand()) * 480.0f / 32767.0f) % FilmFilterState::kRows;
                s.rowShifts[row] = shift;
            }
        }
    }

    const int32_t* params = GetParams();
    // Copied afresh each tick, so a pulse bends the displayed values without adding up or changing
    // the parameters.
    s.pulsedA = params[0];
    s.pulsedB = params[1];
    s.pulseTimer -= 1.0f / 60.0f;
    if (s.pulseTimer < 0.0f)
        s.pulseTimer = 0.0f;
    if (s.pulseTimer > 0.0f) {
        // A pulse of no duration holds at its full strength (the division gives infinity, clamped to 1).
        const float t = s.pulseDuration > 0.0f ? Clamp01(s.pulseTimer / s.pulseDuration) : 1.0f;
        // Halfway through a pulse of scale 1, t is 0.5 and f 0.125: 50 goes to 45 (45.125 cut) and
        // 30 to 36 (36.25 cut).
        const float f = Clamp01(s.pulseScale * t * t * t);
        if (params[0] > kPulseFloorA)
            s.pulsedA = Toward(params[0], kPulseFloorA, f);
        if (params[1] < kPulseCeilingB)
            s.pulsedB = Toward(params[1], kPulseCeilingB, f);
    }
}

bool FilmFilter::Capture()
{
    FilmFilterState& s = State();
    if (s.loaded == 0)
        return false;
    GcSetDrawState(1, 3, 1, 0, 1);
    GcTexture::CopyFromScreen(&s.screenCopy, 0, 0, false, s.screenCopy.width, s.screenCopy.height, kCopyFilter);
    return true;
}

void FilmFilter::Release()
{
    FilmFilterState& s = State();
    GcTexture::Release(&s.screenCopy);
    GcTexture::Release(&s.secondCopy);
}

void FilmFilter::StartJitter(int32_t rows, int32_t period, float intensity, float decay)
{
    FilmFilterState& s = State();
    s.jitterRows = rows;
    s.jitterPeriod = period;
    // A full counter makes the next tick move rows at once; later moves wait out the period.
    s.jitterCounter = period;
    s.jitterDecay = decay;
    const float most = FilmFilterState::kMostIntensity;
    s.jitterIntensity = intensity > most ? most : (intensity < -most ? -most : intensity);
}

void FilmFilter::StartPulse(float scale, float seconds)
{
    FilmFilterState& s = State();
    s.pulseScale = scale;
    s.pulseDuration = seconds;
    s.pulseTimer = seconds;
}

void ReadFilterParams(const char* text, int32_t length)
{
    FilmFilterState& s = FilmFilter::State();
    // Set first, so that a text without the block leaves the filter both off and disabled.
    s.off = 1;
    ParamText reader;
    if (!reader.Open(text, length, "#EOF") || !reader.FindKey("#FILTER")) {
        FilmFilter::SetEnabled(false);
        return;
    }
    FilmFilter::SetEnabled(true);
    s.off = 0;
    int32_t replace = 0;
    if (!reader.ReadInt(&replace) || replace != 1)
        return;
    int32_t* params = FilmFilter::GetParams();
    for (int32_t i = 0; i < FilmNoiseParams::kValues; ++i)
        if (!reader.ReadInt(&params[i]))
            break;
}
