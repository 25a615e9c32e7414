#pragma once
// An engine without an output device, for tests and tools: its mastering voice opens nothing, every call
// takes effect at once, and the owner runs the mixing passes and reads the mixed output.
#include "platform/xaudio2/XAudio2.h"

// A new engine with one reference; it behaves as XAudio2Create's except for where its output goes.
HRESULT CreateOfflineAudioEngine(IXAudio2** engine);
// One mixing pass of frames frames into interleaved left/right floats (silence without a mastering voice
// or while the engine is stopped). engine must come from CreateOfflineAudioEngine.
void RenderOfflineAudio(IXAudio2* engine, float* stereo, uint32_t frames);
