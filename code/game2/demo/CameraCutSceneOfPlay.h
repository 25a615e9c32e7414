#pragma once
// Installs the running scenes as the camera-cut detection sees them: the current mini-demo (by stage
// number, index and element time), a cut-scene whose data is of the special kind (by number and its camera
// element's time) and the player's cut mark.
void InstallCameraCutScene();
