#pragma once
// The sky marker (common object 140): every frame the first two rows of its model matrix feed the
// stage's shared sky vector (16 x row 0 + 7 x row 1). Game thread only.
#include "game2/actor/CommonCharacter.h"

class SkyMarker final : public CommonCharacter {
public:
    bool Think() override;
};
