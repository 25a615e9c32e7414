#pragma once
// A model's sub-table of a cut-scene list's "MODEL" table: the model image, an optional parameter text, then
// keyword entries whose values are the names of the entries after them.
#include "game2/system/ybdemo/DemoCast.h"

class RslTable;

// Fills the source's parameter text and keywords from the sub-table. A texture shadow is kept only with a
// stage model and without "NSHADOW"; a keyword whose value entry is missing is ignored.
void ReadModelEntries(RslTable& model, bool hasStageModel, DemoModelSource& source);
