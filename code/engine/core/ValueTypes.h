#pragma once
// Small plain value records of the engine library, built from their components in order, with the colour
// arithmetic on Float3 (red, green, blue) and Float4 (plus alpha) and byte-order comparisons.
#include <cstdint>

struct Float3 {
    float x, y, z;

    void SetZero() { x = y = z = 0; }
    // All three components compare equal; a NaN component makes them unequal.
    bool operator==(const Float3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Float3& o) const { return !(*this == o); }
};
struct Float4 {
    float x, y, z, w;
};
struct Double2 {
    double x, y;
};
struct Double3 {
    double x, y, z;
};
struct Double4 {
    double x, y, z, w;
};
struct Float3x3 {
    float m[9];
};
struct Double3x3 {
    double m[9];
};
struct Float4x4 {
    float m[16];
};
struct Double4x4 {
    double m[16];
};

// When the largest of the three colour components exceeds 1, all three are scaled by 1 / largest, so
// the hue stays; the four-component form also clamps alpha to [0, 1].
void SaturateColor(Float3& c);
void SaturateColor(Float4& c);
// Each of the three colour components clamped to [0, 1].
void ClampColor(Float3& c);
void ClampColor(Float4& c);

void ScaleColor(Float3& c, float s);
void ScaleColor(const Float3& c, float s, Float3& out);
void ScaleColor(Float4& c, float s);
void ScaleColor(const Float4& c, float s, Float4& out);
void MultiplyColor(Float3& c, const Float3& o);
void MultiplyColor(const Float3& a, const Float3& b, Float3& out);
void MultiplyColor(Float4& c, const Float4& o);
void MultiplyColor(const Float4& a, const Float4& b, Float4& out);
void SubtractColor(Float3& c, const Float3& o);
void SubtractColor(const Float3& a, const Float3& b, Float3& out);
void SubtractColor(Float4& c, const Float4& o);
void SubtractColor(const Float4& a, const Float4& b, Float4& out);
void AddColor(Float3& c, const Float3& o);
void AddColor(const Float3& a, const Float3& b, Float3& out);
void AddColor(Float4& c, const Float4& o);
void AddColor(const Float4& a, const Float4& b, Float4& out);

// An 8-byte value ordered by its unsigned bytes from the first on, as memcmp orders them.
struct Bytes8 {
    uint8_t b[8];

    bool operator>=(const Bytes8& o) const;
    bool operator>(const Bytes8& o) const;
    bool operator<=(const Bytes8& o) const;
    bool operator<(const Bytes8& o) const;
};
