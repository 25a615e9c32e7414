#include "MotelRoom.h"

#include <cstdio>
#include <string>
#include <vector>

#include "SampleImages.h"
#include "SampleParts.h"
#include "SavePoint.h"
#include "support/LzWriter.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/SampleGameNames.h"
#include "support/game2/ShopDataWriter.h"

namespace sample_motel_room {

namespace {

constexpr uint16_t I = 2, F = 4, S = 5;
// Areas of kind 1 start their function as soon as the player stands in them; kind 0 waits for the action
// button. A used-once area goes away after its first start; the others arm again once the player has stood
// outside them.
constexpr int32_t kOnEntry = 1, kOnButton = 0, kOnce = 1, kEveryVisit = 0;
// The shelf's records lie this far into the shop data's item table.
constexpr size_t kMagazineRecords = 17312;
// The last main mission the magazines are on offer in: all of them.
constexpr int32_t kOnOfferThrough = 15;
// The room's player motions for its menus (the closet's, the shelf's and the television's runs), each a
// still stand of this many frames.
constexpr int32_t kRoomMotions = 16;
constexpr uint32_t kRoomMotionFrames = 60;
// The cat care's pictures, one colour each: the prompt icon's four, the result banner's strip, and the
// toys' colour.
constexpr uint8_t kPromptColours[4][3] = {{240, 200, 80}, {240, 160, 60}, {200, 120, 40}, {160, 80, 20}};
constexpr uint8_t kBannerColour[3] = {60, 40, 90};
constexpr uint8_t kToyColour[3] = {220, 60, 160};

// The room's script: its set-up gives the player the pad and puts it at the room's start, starts the music,
// places the cat's and the shelf's areas and the save point, and asks for the screen's fade-in once the room
// is loaded.
Bytes RoomScript()
{
    constexpr uint16_t kSetPcOperate = 0, kSetPcPosRot = 1, kBgmPlay = 2, kFadeIn = 3, kEventArea = 4,
                       kWaitVsync = 5, kCallShop = 6;
    ScriptAssembler program;
    program.AddImport("SetPcOperate", I, {I});
    program.AddImport("SetPcPosRot", I, {F, F, F, F, F, F});
    program.AddImport("BgmPlay", I, {I});
    program.AddImport("FadeIn", I, {I});
    program.AddImport("StageSetEventAreaCircle", I, {F, F, F, F, I, I, S});
    program.AddImport("WaitVsync", I, {I});
    program.AddImport("CallShop", I, {I});
    // The room's kinds of "CallShop": the magazines and the cat.
    constexpr int32_t kShelf = 4, kCat = 6;
    const uint16_t cat = program.AddString("TalkToCat"), shelf = program.AddString("OpenShelf");

    ScriptCode& setUp = program.AddFunction("StageSetUp", I, {I, I, I}).code;
    setUp.Int32(1).CallImport(kSetPcOperate).EndStatement();
    setUp.Float(sample_game::kRoomStart.x).Float(0.0f).Float(sample_game::kRoomStart.z).Float(0.0f).Float(0.0f)
        .Float(0.0f).CallImport(kSetPcPosRot).EndStatement();
    setUp.Int32(sample_game::kMusicStream).CallImport(kBgmPlay).EndStatement();
    setUp.Float(sample_game::kCatArea.x).Float(0.0f).Float(sample_game::kCatArea.z)
        .Float(sample_game::kCatAreaRadius).Int32(kOnButton).Int32(kEveryVisit).String(cat).CallImport(kEventArea)
        .EndStatement();
    setUp.Float(sample_game::kShelfArea.x).Float(0.0f).Float(sample_game::kShelfArea.z)
        .Float(sample_game::kShelfAreaRadius).Int32(kOnButton).Int32(kEveryVisit).String(shelf)
        .CallImport(kEventArea).EndStatement();
    sample_save_point::AddToScript(program, setUp, kWaitVsync);
    WriteFadeInOnceLoaded(program, setUp, kWaitVsync, kFadeIn);
    setUp.Return();
    program.AddFunction("TalkToCat", I, {I}).code.Int32(kCat).CallImport(kCallShop).EndStatement().Return();
    program.AddFunction("OpenShelf", I, {I}).code.Int32(kShelf).CallImport(kCallShop).EndStatement().Return();
    return program.Build();
}

// The room's system messages, item "DEBUNEKO" of "SYS_MESSAGE" in every language: the cat's lines (its
// introduction, the closing scene's four) and each magazine's two.
RslWriter RoomMessages()
{
    MessageText lines;
    const std::vector<std::pair<const char*, const char16_t*>> cat = {
        {"CAT_01", u"THIS IS YOUR CAT. IT IS FAT."}, {"DBNK_SUCCESS", u"THE CAT IS SLIM AT LAST!"},
        {"CAT_02", u"IT STRETCHES."}, {"CAT_03", u"IT PURRS."}, {"CAT_04_CLASSIC", u"IT LEAVES YOU A GIFT."},
        {"CALDER_ITEM_GET", u"YOU GOT AN ITEM."}};
    for (const auto& [label, line] : cat)
        lines.groups.push_back({label, {{0, 0, {line}, {}}}});
    for (int32_t magazine = 1; magazine <= sample_game::kMagazines; ++magazine)
        for (int32_t part = 1; part <= 2; ++part) {
            char label[32];
            std::snprintf(label, sizeof label, "MAGAZINE_%02d_%d", int(magazine), int(part));
            const std::u16string line = part == 1 ? u"YOU READ THE MAGAZINE." : u"YOU LEARNED SOMETHING.";
            lines.groups.push_back({label, {{0, 0, {line}, {}}}});
        }
    RslWriter languages = MessageText::Nested();
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
        languages.Table(std::string("MESSAGE_") + code, lines.Item());
    return MessageText::Nested().Table("DEBUNEKO", languages);
}

// The shelf's magazines, in the shop data's item records: the table nested in the stage's list, one item
// for each shop language, each holding the records as the town menus read them.
RslWriter ShelfRecords()
{
    std::vector<ShopRecord> magazines;
    for (int32_t magazine = 1; magazine <= sample_game::kMagazines; ++magazine)
        magazines.push_back({"MAGAZINE " + std::to_string(magazine), 0, 0, kOnOfferThrough});
    const Bytes items = ShopDataWriter::ItemData(magazines, kMagazineRecords);
    RslWriter shop = Nested();
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT"})
        shop.Item(code, RslWriter().Item("DATA", RslWriter().Item("ITEM_DATA", items).Build(true)).Build(true));
    return shop;
}

// The room's player motions.
RslWriter RoomMotions()
{
    RslWriter motions = Nested();
    for (int32_t i = 0; i < kRoomMotions; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ROOM%02d.GA2", int(i));
        motions.Item(name, StillMotion(kRoomMotionFrames));
    }
    return motions;
}

// The cat care's resources, table "DEBU_NEKO": the toys' model first (its string's and its foxtail's tips),
// the result banner's strip and the prompt icon's four images.
RslWriter CatResources()
{
    Gm2Writer toy;
    toy.textures = {SolidTexture("TOY", kToyColour)};
    toy.materials.resize(1);
    toy.materials[0].name = "TOY";
    toy.materials[0].layers[0].texture = 0;
    Gm2Writer::Node stringTip, foxtailTip;
    stringTip.name = "StringE";
    foxtailTip.name = "FoxtailF";
    toy.roots = {stringTip, foxtailTip};
    RslWriter prompt = Nested();
    for (int32_t i = 0; i < 4; ++i)
        prompt.Item("ICON" + std::to_string(i) + ".BIN", SolidImage(kPromptColours[i]));
    RslWriter resources = Nested();
    resources.Item("TOY", toy.Build(true)).Item("MESSAGE", SolidImage(kBannerColour)).Table("INTERFACE", prompt);
    return resources;
}

} // namespace

void AddDoor(ScriptAssembler& program, ScriptCode& setUp, const DoorImports& imports)
{
    const uint16_t waitVsync = imports.waitVsync, eventArea = imports.eventArea, setStage = imports.setStage2;
    const uint16_t name = program.AddString("ToMotelRoom"), room = program.AddString(sample_game::kMotelStage);
    setUp.Float(sample_game::kRoomDoor.x).Float(0.0f).Float(sample_game::kRoomDoor.z)
        .Float(sample_game::kRoomDoorRadius).Int32(kOnEntry).Int32(kOnce).String(name).CallImport(eventArea)
        .EndStatement();
    // Asks for the room at its start point 0 until the stage manager takes the change (it refuses one while
    // another change or a fade runs).
    ScriptCode& leave = program.AddFunction("ToMotelRoom", I, {I}).code;
    const uint32_t again = leave.Here();
    leave.Int32(0).CallImport(waitVsync).EndStatement();
    leave.String(room).Int32(0).CallImport(setStage).Skip().JumpTo(again);
    leave.Return();
}

std::string MotelRoomStage(const RslWriter& model, const RslWriter& saveResources, const RslWriter& map)
{
    RslWriter list;
    list.Table("MODEL", model);
    list.Table("EVENT", Nested().Item("EVENT.SCR", RoomScript()));
    list.Table("SAVERSL", saveResources);
    list.Table("SYS_MESSAGE", RoomMessages());
    list.Table("SHOP_DATA", ShelfRecords());
    list.Table("PC_MOTION", RoomMotions());
    list.Table("DEBU_NEKO", CatResources());
    list.Table("MAP", map);
    return Text(LzWriter::Compress(list.Build(true), 0xFE));
}

} // namespace sample_motel_room
