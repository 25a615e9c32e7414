#pragma once
// Puts the player's effects into the running game: real line-spark pools behind the clash glow's sparks and
// real plasma tasks for the third character. Once, at start-up, before any player is built.
void InstallPlayerEffects();
