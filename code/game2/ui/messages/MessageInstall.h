#pragma once
// The program's message interface: the movie subtitles and cut-scene captions on message sets, the
// scrolling caption's create entry, the conversation and system message windows and the key guide's texture
// loader in the task registry.
void InstallMessageInterface();
