#pragma once
// The game's 4x4 matrix: row vectors (p' = p x M), rows 0 to 2 the images of the X, Y and Z axes (fourth
// element 0 for an affine transform), row 3 the translation with 1 in its last element. The console's
// Mtx34 is the other convention: column vectors with the translation in the fourth column.
#include <type_traits>

#include "console/mtx/MtxTypes.h"

struct Matrix44 {
    float m[4][4];

    // All sixteen elements, the translation included.
    void Transpose();
    // The console matrix's inverse for a rigid src: out[i][j] = src[j][i] for i, j below 3, zero as the
    // fourth element of rows 0 to 2, and row 3 = (-src[0][3], -src[1][3], -src[2][3], 1), the negated
    // translation left unrotated.
    static void FromMtx34(Matrix44& out, const Mtx34& src);
};
static_assert(sizeof(Matrix44) == 64 && std::is_trivially_default_constructible_v<Matrix44>);
