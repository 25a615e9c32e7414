#pragma once
// The render layer's draw calls: one shape per call, each bringing the draw state it needs into place
// (projection mode, colour-combiner and vertex presets, the texture in slot 0) and writing its vertices
// straight into the graphics emulation's stream. Colours are 0xRRGGBBAA. 2D draws place x on the virtual
// screen: while aspect correction is on, x positions and widths are scaled by the aspect entry's x scale,
// except for sprites of textures marked no-aspect. Rotating draws take radians through SinTable.
//
// A sprite batch lets n sprites with one texture share one quad primitive: between GcBeginSpriteBatch and
// GcEndSpriteBatch every sprite member of the batch's dimension adds its 4 vertices with no state change or
// bind (its texture only supplies sizes). The caller draws exactly the n sprites it announced. A member of
// the other dimension, whose vertices would not fit the batch's format, draws nothing while a batch is open.
// Main thread only.
#include <cstdint>

class GcTexture;

// Width or height -1: the texture's own.
void GcDrawSprite2D(GcTexture* texture, uint32_t colour, float x, float y, float width, float height);
void GcDrawSprite2DRect(GcTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1);
// Positions truncated toward zero to whole units after the aspect scaling.
void GcDrawSprite2DUV(GcTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float s0,
                      float t0, float s1, float t1);
// The four corners in order; positions truncated toward zero after the aspect scaling.
void GcDrawSprite2DQuad(GcTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float x2,
                        float y2, float x3, float y3, float s0, float t0, float s1, float t1);
// The texture at its own size about a pivot given as fractions of the size (0.5 the centre), turned by angle
// and scaled.
void GcDrawSprite2DRotated(GcTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY,
                           float angle, float scaleX, float scaleY);
void GcDrawSprite2DUVRotated(GcTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY,
                             float s0, float t0, float s1, float t1, float angle, float scaleX, float scaleY);
void GcFillRect2D(uint32_t colour, float x0, float y0, float x1, float y1);
// An untextured quad over four corners given in order.
void GcFillQuad2D(uint32_t colour, const float (&corners)[4][2]);
void GcDrawLine2D(uint32_t colour, float x0, float y0, float x1, float y1);
void GcDrawRectFrame2D(uint32_t colour, float x0, float y0, float x1, float y1);
// Exact sine and cosine: the frame is a precise outline, not a gameplay angle.
void GcDrawRectFrame2DRotated(uint32_t colour, float centreX, float centreY, float width, float height, float angle);

// A horizontal square of edge size centred at (x, y, z), turned about y.
void GcDrawQuad3D(GcTexture* texture, uint32_t colour, float x, float y, float z, float size, float angle);
// A square of edge size facing the camera.
void GcDrawBillboard3D(GcTexture* texture, uint32_t colour, float x, float y, float z, float size);
void GcDrawBillboardRotated3D(GcTexture* texture, uint32_t colour, float x, float y, float z, float size,
                              float angle);
void GcDrawLine3D(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1);
void GcDrawTriangle3D(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                      float y2, float z2);
// An axis-aligned cube of the given edge.
void GcDrawBox3D(uint32_t colour, float x, float y, float z, float edge);
// n meridians and n parallels of n segments each as lines; n above 512 is taken as 512, below 1 draws nothing.
void GcDrawSphere3D(int32_t segments, uint32_t colour, float x, float y, float z, float radius);
// A horizontal disc of 24 segments in half-transparent yellow.
void GcDrawDisc3D(float x, float y, float z, float radius);

// n sprites of texture in 2D (is3D false, vertex format 0) or 3D (vertex format 2). A count whose vertices do
// not fit one primitive (above 16383) opens no batch: the sprites then draw one by one.
void GcBeginSpriteBatch(int32_t count, GcTexture* texture, bool is3D);
void GcEndSpriteBatch();

// The begin for callers that write their own vertices: projection mode, textures (slot 0, and slot 1 for a
// second texture), presets, depth mode (less-or-equal; the render state's z state is left alone), then a
// primitive of type 0 to 6 (points, lines, line strip, triangles, triangle strip, triangle fan, quads) of
// count vertices; any other type begins nothing. With the alternative flag a single texture takes preset 2.
void GcSetTextureDraw(int32_t projectionMode, GcTexture* texture, int32_t type, uint16_t count, bool depthTest,
                      bool depthWrite, GcTexture* second, bool alternative);

// Fills the depth buffer with the far value, colours untouched; the projection mode, presets and depth
// mode are restored.
void GcClearDepth();
