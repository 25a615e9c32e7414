#pragma once
// The makers of the body kinds that exist, registered with the dynamics factory when the program installs
// it.
void RegisterDynBodyKinds();
