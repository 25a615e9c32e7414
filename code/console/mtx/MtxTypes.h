#pragma once
// The console maths records. Matrices are row-major and act on column vectors: a point transforms as
// p' = M p + t, column 3 of a 3 x 4 matrix holding the translation and its implied fourth row being
// (0, 0, 0, 1). Rotations are right-handed; angles are in radians.

struct Vec3 {
    float x, y, z;
};

// w is the scalar part.
struct Quat {
    float x, y, z, w;
};

struct Mtx34 {
    float m[3][4];
};

struct Mtx44 {
    float m[4][4];
};
