#pragma once
// The sample stage's job: an area of the stage script that starts the steak grilling job when the player
// walks into it, and the job's resource list (its nine sheets and the job font).
#include "support/ScriptAssembler.h"
#include "support/VfsWriter.h"

namespace sample_job {

// Adds the area to the stage script's set-up (before its last statement) with the function it runs: the
// pad is taken from the player and the status display put away, the job starts and is polled each frame until
// it has ended, then the job's event bit is set, the status display shown again and the pad given back.
void AddJobArea(ScriptAssembler& program, ScriptCode& setUp);
// Adds the job's resource list to the data archive.
void AddJobData(VfsWriter& data);

} // namespace sample_job
