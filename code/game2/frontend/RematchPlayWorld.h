#pragma once
// Installs the running game's view for the boss-rematch screen (RematchWorld).
void InstallRematchWorld();
