#pragma once
// Which driver the graphics devices of the process draw with: OpenGL, or the null driver that keeps the
// whole Direct3D layer (validation, resources, maps, shaders, swap chains) but draws nothing and needs no
// GL library, for runs that read no pixels (headless runs, most program tests). The environment setting
// KVZ2_RENDERER ("gl" or "null") chooses unless the program chose first; without either it is GL.
enum class GraphicsDriver { Gl, Null };

inline constexpr const char* kGraphicsDriverVariable = "KVZ2_RENDERER";

// The driver in use: the one chosen, or else the environment's (a value that names no driver is reported
// on the error output once, and GL is used).
GraphicsDriver SelectedGraphicsDriver();
// Chooses the driver for every device made from now on, whatever the environment says.
void SelectGraphicsDriver(GraphicsDriver driver);
