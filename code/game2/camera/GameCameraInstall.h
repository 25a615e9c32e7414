#pragma once
// The program's camera: the game camera set to its initial values behind the actor manager's camera port
// and its player-camera drive, the player camera behind the actors' player-camera port, and the player
// camera's shake set behind the motion events' shake starts.
class CameraDriveTarget;
class GameCameraLink;

void InstallGameCamera();
// The actor manager's port onto the game camera, as InstallGameCamera installs it.
GameCameraLink& GameCameraPort();
// The actor manager's player-camera drive onto the game camera, as InstallGameCamera installs it.
CameraDriveTarget& GameCameraDrive();
// The game around the camera in play: the stage manager's stage, the actor manager's player and the sound
// listener.
void InstallGameCameraScene();
// The stage's camera side in play: its camera areas go to the player camera.
void InstallStageCamera();
