#pragma once
// The sample grunt's motion lists, as the stage's grunt definitions hold them: the common motions of group A
// and the pipe kind's own, each list the "LIST" item of its definition group.
#include "support/ByteImage.h"

// The common list "ZAKOCMNMOT_A": every common motion number of the armed grunts (0 to 107).
Bytes GruntCommonMotionList();
// The pipe kind's list "ZAKOPIPEMOT": motion numbers 108 to 119, its walks and its attacks.
Bytes GruntPipeMotionList();
