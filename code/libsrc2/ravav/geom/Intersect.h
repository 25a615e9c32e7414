#pragma once
// Where a line, ray or segment (a GcCollSegment: origin or centre O, unit direction D, half length h)
// crosses a shape, as line parameters t of the points O + t D. A line keeps every t, a ray t >= 0, a
// segment -h <= t <= h. Counted results write their parameters in ascending order into room for two floats;
// the buffer may be null when only the count is wanted.
#include "libsrc2/ravav/geom/GeomTypes.h"

// Either face; a crossing on an edge or vertex counts. A line parallel to the plane (or a degenerate
// triangle) never hits. t (optional) is written only on a hit and may be negative.
bool RayHitTriangle(const GcCollSegment& line, const Triangle& triangle, float* t);

// Slab clipping: 2 parameters (entry, exit), 1 when they meet, 0 when the line misses. A line starting
// inside gives a negative entry.
int ClipLineBox(const GcCollSegment& line, const OrientedBox& box, float* params);
int IntersectSegmentBox(const GcCollSegment& segment, const OrientedBox& box, float* params);

// A touching segment (discriminant below 1e-4) gives one parameter.
int IntersectSegmentSphere(const GcCollSegment& segment, const Sphere& sphere, float* params);

// The line against the capsule, up to two parameters, unfiltered: the cylinder first, then the end spheres.
int IntersectLineCapsule(const GcCollSegment& line, const Capsule& capsule, float* params);
int IntersectSegmentCapsule(const GcCollSegment& segment, const Capsule& capsule, float* params);
int IntersectRayCapsule(const GcCollSegment& ray, const Capsule& capsule, float* params);
