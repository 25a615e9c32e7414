#include "game2/stage/StageDrawParams.h"

#include "game2/model/Lighting.h"
#include "game2/system/data/ParamText.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

StageDrawSettings g_settings;

// Bytes of a text are 0..255 by use; a wild value keeps only its low byte.
uint32_t Rgba(int32_t r, int32_t g, int32_t b)
{
    return (uint32_t(r) & 0xFF) << 24 | (uint32_t(g) & 0xFF) << 16 | (uint32_t(b) & 0xFF) << 8 | 0xFF;
}

// Reads count integers after the key; false when the key is absent (cursor restored).
bool ReadKey(ParamText& reader, const char* key, int32_t* values, int count)
{
    if (!reader.FindKey(key))
        return false;
    for (int i = 0; i < count; ++i)
        reader.ReadInt(&values[i]);
    return true;
}

} // namespace

StageDrawSettings& StageDraw()
{
    return g_settings;
}

uint32_t StageFogType(int32_t type)
{
    static constexpr uint32_t kTypes[] = {2, 4, 5, 6, 7};
    return type >= 1 && type <= 5 ? kTypes[type - 1] : 0;
}

void ReadStageDrawType(const char* text, int32_t length)
{
    ParamText reader;
    reader.Open(text, length, "#EOF");
    g_settings.drawType = 0;
    int32_t value = 0;
    if (reader.IsOpen() && ReadKey(reader, "#DRAWTYPE", &value, 1))
        g_settings.drawType = value == 1 ? 1 : 0;
}

void ReadStageDrawParams(const char* text, int32_t length)
{
    g_settings.toonEnabled = 0;
    g_settings.fogEnabled = 0;
    g_settings.drawOrder = 0;
    g_settings.lowAreaSkip = 0;
    ParamText reader;
    if (!reader.Open(text, length, "#EOF"))
        return;

    int32_t rgb[3] = {};
    if (ReadKey(reader, "#TOON_COLOR", rgb, 3)) {
        g_settings.toonColour = Rgba(rgb[0], rgb[1], rgb[2]);
        g_settings.toonEnabled = 1;
        Lighting::ClearTintSlots();
        Lighting::SetTintSlot(0, true, g_settings.toonColour);
    }
    reader.Rewind();
    int32_t order = 0;
    if (ReadKey(reader, "#DRAWORDER", &order, 1))
        g_settings.drawOrder = order;
    reader.Rewind();
    g_settings.lowAreaSkip = reader.FindKey("#LOW_AREAHIDE") ? 1 : 0;
    // From where the area key left the cursor: a fog before it is not seen.
    int32_t fog[6] = {};
    if (ReadKey(reader, "#FOG", fog, 6)) {
        g_settings.fogType = StageFogType(fog[0]);
        g_settings.fogColour = Rgba(fog[1], fog[2], fog[3]);
        g_settings.fogStart = float(fog[4]);
        g_settings.fogEnd = float(fog[5]);
        g_settings.fogEnabled = 1;
        GcSetFog(g_settings.fogType, g_settings.fogStart, g_settings.fogEnd, g_settings.fogColour);
        GcApplyFog();
    }
}
