/*
 * Keeps the table of effect classes with the images each one uses, and loads those images into
 * static textures through hooks in the task registry. InstallEffectClassLoaders gives the rows
 * loaded here a request and a poll function each; for most forms a request marks the row's load
 * record, and later polls bind the images and report when they are ready. Effects then fetch
 * textures by class index with EffectClassTexture. Table row, load record and texture slots share
 * one row number, which is not the class index.
 */
#include "game2/effect/EffectClasses.h"

#include <iterator>
#include <utility>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

using enum EffectLoadForm;

// Rows are found by index, so an index must be unique, while names may repeat: 18 and 133 are both
// called Smoke and keep separate textures. A plain row without images, such as 32, still goes
// through the load states and simply binds nothing. Image names must fill the slots from the
// front, as binding stops at the first empty one.
constexpr EffectClassInfo kClasses[] = {
    {9, "SwordLaser", 3, 0x60, 0x82, kStepped, {"Effect\\SwordLaser.BIN"}, 0},
    {10, "SlhTrack", 3, 0x60, 0x81, kPlain, {"Effect\\HF_Orbi1.BIN"}, 0},
    {11, "PointSpark", 3, 0x60, 0x82, kPlain, {"Effect\\SwordLaser.BIN", "Effect\\HF_guard.BIN"}, 0},
    {12, "CloseCloset", 3, 0x60, 0x82, kPlain, {"Effect\\ho_rs.BIN"}, 0},
    {13, "Flip", 3, 0x60, 0x82, kPlain, {"Effect\\ho_rs02.BIN"}, 0},
    {14, "HitLight", 3, 0x60, 0x82, kPlain, {"Effect\\hf_gring.BIN"}, 0},
    {15, "WaveBlow", 3, 0x60, 0x82, kPlain, {}, 0},
    {16, "Explosion", 3, 0x60, 0x82, kPlain,
     {"Effect\\ho_explosion01.BIN", "Effect\\ho_explosion03.BIN", "Effect\\ho_explosion04.BIN",
      "Effect\\ho_smoke05.BIN"},
     0},
    {17, "GunTrack", 3, 0x60, 0x82, kPlain, {"Effect\\hf_shot01.BIN", "Effect\\hf_shot02.BIN"}, 1},
    {18, "Smoke", 3, 0x60, 0x82, kPlain, {"Effect\\ho_smoke05.BIN"}, 0},
    {19, "SpeedBlur", 3, 0x60, 0x82, kPlain, {}, 0},
    {20, "DriftMark", 3, 0x60, 0x82, kPlain, {"Effect\\ho_tire.BIN"}, 0},
    {21, "ConcentLine", 3, 0xc1, 0x82, kPlain, {}, 0},
    {22, "Pop", 3, 0x60, 0x82, kPlain, {}, 0},
    {23, "Muzzle", 3, 0x60, 0x82, kPlain, {}, 0},
    {24, "Gun", 3, 0x60, 0x82, kPlain, {}, 0},
    {25, "Flash", 3, 0xfd, 0x82, kPlain, {}, 0},
    {26, "MetalElect", 3, 0x5f, 0x82, kPlain, {"Effect\\HF_THUNDER02.BIN"}, 0},
    {27, "VacuumWave", 3, 0x60, 0x82, kPlain, {}, 0},
    {28, "KeepSmoke", 3, 0x60, 0x82, kPlain, {}, 0},
    {29, "FixFire", 3, 0x60, 0x82, kPlain, {}, 0},
    {30, "Accumulate", 3, 0x60, 0x82, kPlain, {"Effect\\hf_ungard_01.BIN"}, 0},
    {31, "NoGuard", 3, 0x60, 0x82, kPlain, {"Effect\\hf_ungard_02.BIN"}, 0},
    {32, "DizzyStar", 3, 0x60, 0x82, kPlain, {}, 0},
    {33, "FinishBlow", 3, 0x60, 0x82, kPlain, {"Effect\\HF_FINISH03.BIN", "Effect\\HF_FINISH02.BIN"}, 0},
    {34, "Question", 3, 0x60, 0x82, kPlain, {}, 0},
    {35, "PowerFlash", 3, 0x60, 0x82, kPlain, {}, 0},
    {36, "SimpleObj2", 3, 0x60, 0x82, kPlain, {"Effect\\T_GRADOVAL2.BIN", "Effect\\T_CIRCLE128.BIN"}, 0},
    {37, "SimpleObj3", 3, 0x60, 0x82, kDone, {}, 0},
    {38, "BloodSplash", 3, 0x60, 0x82, kDone, {}, 0},
    {41, "EffectShutter", 3, 0xc1, 0x82, kNone, {}, 0},
    {50, "Money", 3, 0x60, 0x82, kOwn, {}, 0},
    {57, "EffectFade", 3, 0xcd, 0x82, kPlain, {}, 0},
    {58, "EfDemo2D", 3, 0xbc, 0x82, kPlain, {}, 0},
    {59, "hPerticle", 3, 0x60, 0x82, kPlain, {}, 0},
    {60, "ModelFire", 3, 0x60, 0x82, kStepped, {"Effect\\HumanTorch2.BIN"}, 0},
    {62, "DeadBom", 3, 0x61, 0x82, kPlain, {"Effect\\ho_smoke05.BIN", "Effect\\Niku.BIN"}, 0},
    {63, "BomDead", 3, 0x60, 0x82, kPlain, {}, 0},
    {64, "Monokuro", 3, 0xdd, 0x40, kOwn, {}, 0},
    {65, "EnemyDamage", 3, 0xc0, 0x80, kOwn, {}, 0},
    {66, "LockOn2", 3, 0xc0, 0x80, kOwn, {}, 0},
    {67, "DemoKelSword", 3, 0x40, 0x80, kPlain, {}, 0},
    {68, "DanmenFlash", 3, 0x60, 0x82, kImmediate, {"Effect\\SwordLaser.BIN"}, 0},
    {69, "CutMark", 3, 0x60, 0x82, kImmediate, {"Effect\\SwordLaser.BIN"}, 0},
    {70, "SearchLight", 3, 0x60, 0x82, kOwn, {}, 0},
    {71, "Snow", 0, 0x60, 0x80, kNone, {}, 0},
    {80, "EyeBlur", 0, 0x60, 0x80, kNone, {}, 0},
    {83, "HitSlash", 0, 0x60, 0x80, kNone, {}, 0},
    {84, "HitSpark", 0, 0x60, 0x80, kNone, {}, 0},
    {90, "FinishSlash", 0, 0x60, 0x80, kNone, {}, 0},
    {102, "ShockWave", 0, 0x60, 0x80, kNone, {}, 0},
    {105, "Breath", 0, 0x60, 0x80, kNone, {}, 0},
    {111, "SlashGuard", 3, 0xbd, 0xbd, kImmediate, {"Effect\\gd01.BIN"}, 0},
    {112, "BlowDamage", 0, 0x60, 0x80, kNone, {}, 0},
    {113, "SlashHit", 3, 0x60, 0x80, kPlain, {"Effect\\SlashHit03.BIN"}, 0},
    {116, "ModelBeam", 0, 0x60, 0x80, kNone, {}, 0},
    {118, "Ripple", 0, 0x60, 0x80, kNone, {}, 0},
    {121, "Mono", 0, 0xc0, 0x80, kNone, {}, 0},
    {124, "DBeamSowrd", 0, 0x60, 0x80, kNone, {}, 0},
    {125, "FilmNoise", 0, 0xc0, 0x80, kNone, {}, 0},
    {126, "BossDead", 0, 0xc0, 0x80, kNone, {}, 0},
    {132, "SlSmke", 0, 0x60, 0x80, kNone, {}, 0},
    {133, "Smoke", 0, 0x60, 0x80, kPlain, {"Effect\\ho_smoke05.BIN"}, 0},
    {134, "Strawberry", 0, 0x60, 0x80, kNone, {}, 0},
    {139, "Subtitles", 0, 0xc0, 0x80, kNone, {}, 0},
    {147, "BeamDistortion", 0, 0xbd, 0xbd, kNone, {}, 0},
    {149, "BrennTest", 1, 0xc0, 0x80, kNone, {}, 0},
    {152, "EffectPaperMoney", 3, 0x60, 0x80, kImmediate, {"Effect\\LBS-get_fb01.BIN"}, 0},
    {155, "SlhSpl", 3, 0x60, 0x80, kPlain, {"Effect\\SwordLaser.BIN"}, 0},
};
// Sizes the storage and the hook tables, so a new row gets its textures, load record and functions
// without further edits.
constexpr size_t kRows = std::size(kClasses);

// Static storage keeps each texture at one address, so a batch may hold the pointer from
// EffectClassTexture.
GcTexture g_textures[kRows][kEffectClassImages];
EffectClassLoad g_loads[kRows];

// Class 20 is row 11, for instance, and class 41 is row 30; -1 when no row has the index.
int32_t RowOf(int32_t classIndex)
{
    for (size_t row = 0; row < kRows; ++row)
        if (kClasses[row].index == classIndex)
            return int32_t(row);
    return -1;
}

// Sets the texture pointer on each access, so the load records need no set-up pass at start.
EffectClassLoad& LoadOf(size_t row)
{
    EffectClassLoad& load = g_loads[row];
    load.textures = g_textures[row];
    return load;
}

// Binds each image of the row. The archive gives the image's size too, so an image whose texel data would
// run past its file is refused and its texture left empty, as a missing one is. The stepped form goes
// through the archive's image lookup, which reports a missing image.
void BindImages(const EffectClassInfo& info, EffectClassLoad& load, bool reportMissing)
{
    const DxArchive& archive = DaRidiziVude::globalArchive.view;
    for (int32_t i = 0; i < kEffectClassImages && info.images[i] != nullptr; ++i) {
        uint32_t offset = 0, size = 0;
        const bool found = archive.FindFile(info.images[i], &offset, &size) >= 0;
        uint8_t* image = reportMissing ? DaRidiziVude::GetImage(info.images[i])
                                       : (found ? archive.GetImage() + offset : nullptr);
        if (image == nullptr)
            size = 0;
        GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(image), &load.textures[i], info.wrapMode, 1, 0,
                                 false, size);
    }
}

// The registry's hooks take no arguments, so the row number is compiled into a separate function
// for each row.
template <size_t Row>
bool RowRequest()
{
    return EffectLoadRequest(kClasses[Row], LoadOf(Row));
}

template <size_t Row>
bool RowPoll()
{
    return EffectLoadPoll(kClasses[Row], LoadOf(Row));
}

// A template argument cannot come from the loop variable, so the functions are first expanded into
// arrays, in row order, and the loop picks from them. It writes loadRequest and loadPoll alone,
// leaving the record's create function as it stands; kNone and kOwn rows are skipped and keep the
// hooks they had.
template <size_t... Rows>
void InstallRows(std::index_sequence<Rows...>)
{
    constexpr TaskLoadRequest requests[] = {&RowRequest<Rows>...};
    constexpr TaskLoadPoll polls[] = {&RowPoll<Rows>...};
    for (size_t row = 0; row < kRows; ++row) {
        const EffectLoadForm form = kClasses[row].form;
        if (form == kNone || form == kOwn)
            continue;
        TaskClassInfo& record = TaskRegistry[kClasses[row].index];
        record.loadRequest = requests[row];
        record.loadPoll = polls[row];
    }
}

} // namespace

std::span<const EffectClassInfo> EffectClassTable()
{
    return kClasses;
}

// A plain or stepped class accepts one request: once state has left 0, or step is running or
// loaded is 1, it answers false, even when the images are already bound. An immediate class binds
// inside its first request and answers true on repeats.
bool EffectLoadRequest(const EffectClassInfo& info, EffectClassLoad& load)
{
    switch (info.form) {
    case kDone:
        return true;
    case kPlain:
        if (load.state != 0)
            return false;
        load.state = 1;
        return true;
    case kStepped:
        if (load.loaded == 1 || load.step != 0)
            return false;
        load.step = 100;
        load.subCounter = 0;
        return true;
    case kImmediate:
        if (load.state == 0) {
            BindImages(info, load, false);
            load.state = 2;
        }
        return true;
    default:
        return false;
    }
}

// A plain load takes one request and two polls: the first binds, sets state 2 and answers false,
// the second answers true. A stepped load does the same through step 100, then 200, then loaded 1.
// Polling a plain class before its request finds state 0 and answers false without binding.
bool EffectLoadPoll(const EffectClassInfo& info, EffectClassLoad& load)
{
    switch (info.form) {
    case kDone:
    case kImmediate:
        return true;
    case kPlain:
        if (load.state == 1) {
            BindImages(info, load, false);
            load.state = 2;
            return false;
        }
        return load.state == 2;
    case kStepped:
        if (load.loaded == 1)
            return true;
        if (load.step == 100) {
            BindImages(info, load, true);
            load.subCounter = 0;
            load.step = 200;
            return false;
        }
        if (load.step == 200) {
            // loaded outlives the reset of step, so later polls stay true and later requests are
            // refused.
            load.loaded = 1;
            load.step = 0;
            load.subCounter = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Null for an unknown class, an image number out of range or an empty slot: class 11 has images 0
// and 1, and 2 gives null. The pointer is given whether or not the image has been bound yet.
GcTexture* EffectClassTexture(int32_t classIndex, int32_t image)
{
    const int32_t row = RowOf(classIndex);
    if (row < 0 || image < 0 || image >= kEffectClassImages || kClasses[row].images[image] == nullptr)
        return nullptr;
    return &g_textures[row][image];
}

const EffectClassLoad* EffectClassLoadState(int32_t classIndex)
{
    const int32_t row = RowOf(classIndex);
    return row >= 0 ? &LoadOf(size_t(row)) : nullptr;
}

void InstallEffectClassLoaders()
{
    InstallRows(std::make_index_sequence<kRows>());
}
