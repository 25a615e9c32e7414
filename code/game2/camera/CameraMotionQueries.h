#pragma once
// What cut-scene and mini-demo code reads of the game camera's camera motion. Main thread only.

namespace CameraMotion {

// The camera motion's current frame while the camera is in camera-motion mode; 0 otherwise.
float GetFrame();
// The camera motion's current frame in any mode; 0 without a motion.
float GetFrameAnyMode();
// The camera motion's length; 0 without a motion.
float GetLength();
// Stops the camera motion when there is one.
void Stop();

} // namespace CameraMotion
