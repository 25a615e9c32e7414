#pragma once
// Puts the front-end screens into the running game: the screens' view of the game, the creators of the
// title, game-over, first-title and difficulty screens, the game flow's screens port over them and the
// task registry's create entries of those classes (the cut-scenes' event tracks make the first title and
// the difficulty choice through the registry). Once, at start-up.
void InstallFrontScreens();
