#pragma once
// Puts the front-end screens into the running game: the screens' view of the game, the creators of the
// title, game-over, rank-up, first-title, difficulty and staff-roll screens, the game flow's screens port
// over them and the task registry's create entries of those classes (the cut-scenes' event tracks make the
// first title, the difficulty choice and the staff roll through the registry). Once, at start-up.
void InstallFrontScreens();
