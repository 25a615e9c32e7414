#pragma once
// The program's record of the graphics pipelines it had to build (`kvz2 --record-pipeline-keys`): every
// pipeline that the graphics emulation generates and compiles because the shipped cache file did not hold
// its key is reported in the program's log as one line "pipeline key <590 hexadecimal digits>", the key as
// the shipped key list writes it. scripts/record-pipeline-keys merges such lines into that list, so that
// the next build's cache file holds them.

// Reports from now on, for the rest of the process.
void RecordNewPipelineKeys();
