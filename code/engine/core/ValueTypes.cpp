#include "engine/core/ValueTypes.h"

#include <cstring>

namespace {

float Clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float Largest(float a, float b, float c)
{
    float m = a > b ? a : b;
    return m > c ? m : c;
}

} // namespace

void SaturateColor(Float3& c)
{
    float largest = Largest(c.x, c.y, c.z);
    if (largest > 1) {
        float scale = 1 / largest;
        c.x *= scale;
        c.y *= scale;
        c.z *= scale;
    }
}

void SaturateColor(Float4& c)
{
    Float3 rgb{c.x, c.y, c.z};
    SaturateColor(rgb);
    c = Float4{rgb.x, rgb.y, rgb.z, Clamp01(c.w)};
}

void ClampColor(Float3& c)
{
    c = Float3{Clamp01(c.x), Clamp01(c.y), Clamp01(c.z)};
}

void ClampColor(Float4& c)
{
    c = Float4{Clamp01(c.x), Clamp01(c.y), Clamp01(c.z), c.w};
}

void ScaleColor(const Float3& c, float s, Float3& out) { out = Float3{c.x * s, c.y * s, c.z * s}; }
void ScaleColor(Float3& c, float s) { ScaleColor(c, s, c); }
void ScaleColor(const Float4& c, float s, Float4& out) { out = Float4{c.x * s, c.y * s, c.z * s, c.w * s}; }
void ScaleColor(Float4& c, float s) { ScaleColor(c, s, c); }

void MultiplyColor(const Float3& a, const Float3& b, Float3& out) { out = Float3{a.x * b.x, a.y * b.y, a.z * b.z}; }
void MultiplyColor(Float3& c, const Float3& o) { MultiplyColor(c, o, c); }
void MultiplyColor(const Float4& a, const Float4& b, Float4& out)
{
    out = Float4{a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
void MultiplyColor(Float4& c, const Float4& o) { MultiplyColor(c, o, c); }

void SubtractColor(const Float3& a, const Float3& b, Float3& out) { out = Float3{a.x - b.x, a.y - b.y, a.z - b.z}; }
void SubtractColor(Float3& c, const Float3& o) { SubtractColor(c, o, c); }
void SubtractColor(const Float4& a, const Float4& b, Float4& out)
{
    out = Float4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
void SubtractColor(Float4& c, const Float4& o) { SubtractColor(c, o, c); }

void AddColor(const Float3& a, const Float3& b, Float3& out) { out = Float3{a.x + b.x, a.y + b.y, a.z + b.z}; }
void AddColor(Float3& c, const Float3& o) { AddColor(c, o, c); }
void AddColor(const Float4& a, const Float4& b, Float4& out)
{
    out = Float4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
void AddColor(Float4& c, const Float4& o) { AddColor(c, o, c); }

bool Bytes8::operator>=(const Bytes8& o) const { return memcmp(b, o.b, 8) >= 0; }
bool Bytes8::operator>(const Bytes8& o) const { return memcmp(b, o.b, 8) > 0; }
bool Bytes8::operator<=(const Bytes8& o) const { return memcmp(b, o.b, 8) <= 0; }
bool Bytes8::operator<(const Bytes8& o) const { return memcmp(b, o.b, 8) < 0; }
