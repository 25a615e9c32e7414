#include "mw/math/MathTrig.h"

#include <cmath>

#include "mw/db/DbReport.h"

namespace mw::math {

namespace {

double RoundToMillionths(double x)
{
    return std::nearbyint(x * 1e6) / 1e6;
}

struct SinCosTable {
    SinCosEntry entries[256];

    SinCosTable()
    {
        const double step = 2.0 * 3.14159265358979323846 / 256.0;
        for (int i = 0; i < 256; ++i) {
            const double s = std::sin(step * i);
            const double c = std::cos(step * i);
            entries[i] = {float(RoundToMillionths(s)), float(RoundToMillionths(c)),
                float(RoundToMillionths(std::sin(step * (i + 1)) - s)),
                float(RoundToMillionths(std::cos(step * (i + 1)) - c))};
        }
    }
};

const SinCosTable& Table()
{
    static const SinCosTable table;
    return table;
}

// The entry and the fraction of |angle| within it. The angle is reduced modulo 256 turns exactly (a
// subtraction loop would never end for angles whose spacing exceeds a turn); a non-finite angle is
// reported and yields a NaN fraction.
const SinCosEntry& Lookup(float angle, float* fraction)
{
    if (!std::isfinite(angle)) {
        db::ReportPanic(__FILE__, __LINE__, "MW:Floating Point Value Error(%f)\nfidx is infinite or nan.",
            double(angle));
        *fraction = std::nanf("");
        return Table().entries[0];
    }
    const float f = std::fmod(std::fabs(angle), 65536.0f);
    const int i = int(f);
    *fraction = f - float(i);
    return Table().entries[i & 0xFF];
}

} // namespace

const SinCosEntry& SinCosTableEntry(int index)
{
    return Table().entries[index & 0xFF];
}

float SinFIdx(float angle)
{
    float r;
    const SinCosEntry& e = Lookup(angle, &r);
    const float sine = e.sine + r * e.sineDelta;
    return angle < 0.0f ? -sine : sine;
}

float CosFIdx(float angle)
{
    float r;
    const SinCosEntry& e = Lookup(angle, &r);
    return e.cosine + r * e.cosineDelta;
}

void SinCosFIdx(float* sine, float* cosine, float angle)
{
    float r;
    const SinCosEntry& e = Lookup(angle, &r);
    const float s = e.sine + r * e.sineDelta;
    *sine = angle < 0.0f ? -s : s;
    *cosine = e.cosine + r * e.cosineDelta;
}

} // namespace mw::math
