#pragma once
// The projection that flattens a shadow-casting model onto its ground plane along the light. Main thread
// only.
#include "console/mtx/MtxTypes.h"

namespace ShadowProjection {

// A cut-scene runs whose data kind is not 13: shadows follow the cut-scene light 3, else the stage light 0.
bool CutSceneLighting();
// The light the shadows fall along when none is given: light 11 when it is on, else the cut-scene light 3
// while a cut-scene runs whose data kind is not 13, else the stage light 0. A cut-scene light within 0.9 of
// level is steepened to y = +-0.9 by taking the shortfall from its horizontal part, so that shadows stay
// on screen.
Vec3 ChooseLight();
// A light within 0.9 of level made steeper as ChooseLight does; others are returned as they are.
Vec3 Steepen(const Vec3& light);
// The matrix that projects along the light onto the plane y = h, or, with a normal, onto the plane with that
// normal through (x, h, z). The light's x and z are scaled by strength before it is normalised. False, with
// out untouched, when no projection exists: a zero light, a level light over a horizontal plane, or a plane
// the light does not point down through (normal . light >= -0.01).
bool Build(Mtx34& out, const Vec3* normal, float h, float x, float z, float strength, const Vec3* light);

} // namespace ShadowProjection
