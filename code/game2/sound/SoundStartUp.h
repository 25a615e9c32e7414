#pragma once
// The game's sound start-up as far as the sound middleware's clock: the audio voice engine over the
// platform's audio device (created once; its thread "AX audio" renders from then on), the middleware's
// output stage installed on the engine's callbacks, the voice and AX-voice pools (one voice per engine
// voice) as the sound frame's voice stage, the task thread "NWTaskThread" (console priority 3,
// the default stack) and the sound frame (priority 4) in the output stage's frame chain. Called from the
// game's init on the main thread; a second call changes nothing. The middleware's channel and player
// set-up join here as they come.
void StartSoundSystem();
