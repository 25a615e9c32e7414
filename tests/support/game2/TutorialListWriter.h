#pragma once
// A tutorial list file: "TUTO_WINDOW" with the frame image and the two picture-cell images, and "TUTO_MESS"
// with the message item of the test's groups under the given language codes.
#include <string>
#include <vector>

#include "support/Gct0Writer.h"
#include "support/game2/MessageResourceWriter.h"

inline Bytes TutorialListFile(const MessageText& text, const std::vector<std::string>& codes = {"US", "JP"})
{
    RslWriter images;
    images.stringTable = false;
    for (const char* name : {"FRAME", "CELLS", "CELLS_WIDE"})
        images.Item(name, Gct0Writer().Build());
    RslWriter list;
    list.Table("TUTO_WINDOW", images);
    list.Table("TUTO_MESS", text.List(codes));
    return list.Build(true);
}
