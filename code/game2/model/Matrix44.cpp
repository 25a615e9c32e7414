#include "game2/model/Matrix44.h"

#include <utility>

void Matrix44::Transpose()
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[r][c], m[c][r]);
}

void Matrix44::FromMtx34(Matrix44& out, const Mtx34& src)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = src.m[r][c];
    out.m[3][0] = 0.0f;
    out.m[3][1] = 0.0f;
    out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
    out.Transpose();
    out.m[3][0] = -out.m[3][0];
    out.m[3][1] = -out.m[3][1];
    out.m[3][2] = -out.m[3][2];
}
