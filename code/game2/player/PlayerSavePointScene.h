#pragma once
// The save-point scene's props and animation over the real game: the stage's save resources and its
// model's save-point nodes, the actor manager's player (its model, part models and event motions), the
// game camera and the game's sound layer. One scene at a time; every operation does nothing, or answers
// false, while there is no player (or no stage, camera or sound layer for the operations that need them).
class SavePointScenePort;

SavePointScenePort& PlayerSavePointScene();
