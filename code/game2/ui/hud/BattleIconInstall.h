#pragma once
// Puts the battle icons in the running game: registry entry 40's loader pair and create entry, and the maker
// through which the actors' resources create their icons.
void InstallBattleIcons();
