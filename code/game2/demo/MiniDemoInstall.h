#pragma once
// Installs the program's mini-demo scene (MiniDemo::SetScene) and the current mini-demo's link
// (ActorPortSet.miniDemo). Called once by the program's start-up.
void InstallMiniDemo();
