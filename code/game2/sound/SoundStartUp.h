#pragma once
// The game's sound start-up as far as the sound middleware: the audio voice engine over the platform's
// audio device (created once; its thread "AX audio" renders from then on), then the middleware's sound
// system over the game's work area: output stage on the engine's callbacks, AX-voice, voice and channel
// pools as the sound frame's stages, the task thread "NWTaskThread" (console priority 3, the default
// stack) and the sound frame (priority 4) in the output stage's frame chain. Called from the game's init
// on the main thread, before the game's sound layer is initialised; a second call changes nothing.
void StartSoundSystem();
