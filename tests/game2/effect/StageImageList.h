#pragma once
// A stage resource list for the effects that take their images from the stage rather than the global
// archive: one sub-table of small "GCT0" images under their own names, opened as the stage's list of a fake
// stage manager.
#include <string>
#include <vector>

#include "libsrc2/ravav/data/RslTable.h"
#include "support/Gct0Writer.h"
#include "support/game2/FakeGameLinks.h"
#include "support/ravav/RslWriter.h"

class StageImageList {
public:
    StageImageList(const std::string& table, const std::vector<std::string>& names)
    {
        Gct0Writer image;
        image.width = 4;
        image.height = 4;
        RslWriter sub;
        for (const std::string& name : names)
            sub.Item(name, image.Build());
        RslWriter root;
        root.Table(table, sub);
        bytes = root.Build(false);
        stage.stageList = RslTable::Open(bytes.data(), uint32_t(bytes.size()));
    }

    RslTable* List() const { return stage.stageList; }
    RslTable* Table(const char* name) const { return List() != nullptr ? List()->FindTableDeep(name) : nullptr; }

private:
    Bytes bytes;
    FakeStageManager stage;
};
