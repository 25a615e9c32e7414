#pragma once
// The view queries and the two view-record adjustments the cameras share.
#include "console/mtx/MtxTypes.h"
#include "game2/camera/CameraLookAt.h"

// The game camera's view record: the eye and unit view direction that view depths are measured with. The
// game step rewrites it every tick from the render layer's camera; it starts zeroed.
CameraLookAt& GetViewPlane();
// (point - eye) . direction of the view record: the depth of the point along the view.
float ViewDepth(const Vec3& point);

namespace CameraFrame {

// Stores angle as the frame's roll and rebuilds its up axis: perpendicular to the direction, in the
// vertical plane through it ((direction x Y) x direction, normalised; +z for a vertical direction), then
// turned right-handed about the direction by the angle when that is not 0, which also measures the
// target's distance anew along the direction. In the player camera's negated coordinates a roll of pi is
// upright. The basis is left to CameraLookAt::UpdateBasis.
void Build(CameraLookAt& frame, float angle);

} // namespace CameraFrame

namespace CameraRay {

// The source's eye and direction, with the target put back on the line at the distance of the source's
// target along it (at least 0.5); ray may be source. A camera moves its eye by setting it and then
// setting its record from itself: the direction stays and the target comes back onto the line of sight.
void Set(CameraLookAt& ray, const CameraLookAt& source);

// How far the ray must turn to reach the sphere (centre and radius, w unused), seen from the ray's point
// (its target): the angle between the ray's direction and the unit direction to the centre, less the
// sphere's angular radius (asin of radius / distance), and 0 when the sphere already lies across the
// direction or the point is inside it.
float Aim(const CameraLookAt& ray, const Vec4& centre, float radius);

} // namespace CameraRay
