#pragma once
// Message resources for tests: a "GDLG" message block of labelled groups of timed messages (lines of UTF-16
// or single-byte text), a UTF-16 text image whose every printable ASCII character is a glyph 8 pixels wide
// that advances 10, and the ".RSL" message list that holds both under per-language "MESSAGE_xx" items.
// MessageImages keeps built blocks in aligned memory registered as texture memory for the test's life.
#include <memory>
#include <string>
#include <vector>

#include "console/gx/GxTexCache.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/StrImageWriter.h"
#include "support/ravav/GdlgWriter.h"
#include "support/ravav/RslWriter.h"

struct MessageText {
    struct Message {
        int32_t start = 0;
        int32_t duration = 0;
        std::vector<std::u16string> lines;
        std::vector<std::string> byteLines; // after the UTF-16 ones
    };
    struct Group {
        std::string label;
        std::vector<Message> messages;
    };

    std::vector<Group> groups;

    Bytes Gdlg(bool bigEndian = true) const
    {
        GdlgWriter w;
        for (const Group& group : groups) {
            GdlgWriter::Group g;
            g.name = int32_t(w.names.size());
            w.names.push_back(group.label);
            for (const Message& message : group.messages) {
                GdlgWriter::Item item;
                item.startTime = message.start;
                item.duration = message.duration;
                for (const std::u16string& line : message.lines) {
                    item.lines.push_back({int32_t(w.wides.size()), true});
                    w.wides.push_back(line);
                }
                for (const std::string& line : message.byteLines) {
                    item.lines.push_back({int32_t(w.names.size()), false});
                    w.names.push_back(line);
                }
                g.items.push_back(item);
            }
            w.groups.push_back(g);
        }
        return w.Build(bigEndian);
    }

    // lineHeight is the text image's line height.
    static Bytes Font(uint32_t lineHeight = 20)
    {
        StrImageWriter w;
        w.lineHeight = lineHeight;
        w.codeKind = 1;
        for (uint16_t c = 0x20; c < 0x7F; ++c)
            w.glyphs.push_back({c, 0, 0, 8, 16, 0, 0, 10});
        return w.Build();
    }

    // A table nested in a list keeps its names in the list's one string table, as the files are made.
    static RslWriter Nested()
    {
        RslWriter table;
        table.stringTable = false;
        return table;
    }

    // The language item: entry 0 the message block, entry 1 the text image (left out without an image). Its
    // entries are read by index; their names live in the list that holds it.
    RslWriter Item(bool withImage = true, uint32_t lineHeight = 20) const
    {
        RslWriter item = Nested();
        item.Item("MESSAGE", Gdlg());
        if (withImage)
            item.Item("FONT", Font(lineHeight));
        return item;
    }

    // A list holding the item under each of the codes ("US", "JP", ...).
    RslWriter List(const std::vector<std::string>& codes, bool withImage = true) const
    {
        RslWriter list;
        for (const std::string& code : codes)
            list.Table("MESSAGE_" + code, Item(withImage));
        return list;
    }
};

// Built blocks kept in aligned memory for the test's life; each is registered as texture memory, as the game
// registers the resource lists it reads images from.
class MessageImages {
public:
    MessageImages() = default;
    MessageImages(const MessageImages&) = delete;
    MessageImages& operator=(const MessageImages&) = delete;
    ~MessageImages()
    {
        for (const auto& image : images)
            GxUnregisterTextureMemory(image->data());
    }

    uint8_t* Keep(const Bytes& bytes)
    {
        images.push_back(std::make_unique<AlignedImage>(bytes));
        GxRegisterTextureMemory(images.back()->data(), images.back()->size);
        return images.back()->data();
    }
    RslTable* Open(const RslWriter& list)
    {
        const Bytes bytes = list.Build(true);
        return RslTable::Open(Keep(bytes), uint32_t(bytes.size()));
    }

private:
    std::vector<std::unique_ptr<AlignedImage>> images;
};
