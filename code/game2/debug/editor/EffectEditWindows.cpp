/*
 * Builds the effect editor's five windows and moves values between their fields and the effect
 * being edited. Build lays the fields out once, Show copies a layer into them, and Handle answers
 * the buttons and ends with WriteBack, which copies the fields into the current layer. Because of
 * that last step the fields must already match the layer when Handle runs, so Show has to follow
 * any change made to the layer from elsewhere. The windows and fields are members linked by
 * address, so this object must stay in place while the widget root uses them.
 */
#include "game2/debug/editor/EffectEditWindows.h"

#include <cstdio>
#include <initializer_list>

#include "game2/debug/editor/EffectEditor.h"
#include "game2/debug/particle/ParticleEffect.h"
#include "game2/debug/particle/ParticleMath.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kWindowWidth = 240;
constexpr int32_t kFieldHeight = 15;
constexpr uint32_t kNoLimit = 0xFFFFFFFF;
constexpr uint32_t kLargeCount = 0xFFFFFFF;
constexpr uint32_t kWhiteCaption = 0xFFFFFFFF;
constexpr uint32_t kGreyCaption = 0x444444FF;
constexpr uint32_t kMarkerCurrent = 0xFF0000FF;
constexpr uint32_t kMarkerCopied = 0xFFFF00FF;
constexpr uint32_t kMarkerOther = 0x0000FFFF;
constexpr float kMarkerScaleX = 0.75f;
constexpr int32_t kSaveButton = kGcPadRightTrigger;
// The flag bits that the particle window owns. WriteBack clears and rebuilds just these, so other
// bits, such as kLayerHidden, keep their value.
constexpr uint32_t kLayerWrittenFlags =
    kLayerShapeMask | kLayerRandomRotation | kLayerNoDepthTest | kLayerBillboard | kLayerBlendMask;

// The flag for a missing close box is only added, never removed. A window that starts closed is
// still fully built, so opening it later needs no more than Open.
void PlaceWindow(MenuWindow* window, float x, float y, int32_t height, bool closeBox, bool open)
{
    window->x = x;
    window->y = y;
    window->width = kWindowWidth;
    window->height = height;
    window->fillColor = 0;
    if (!closeBox)
        window->windowFlags |= kWindowNoCloseBox;
    if (!open)
        window->Close();
}

void PlaceField(MenuWindow* window, Widget* field, float y)
{
    field->x = 0.0f;
    field->y = y;
    field->width = kWindowWidth;
    field->height = kFieldHeight;
    window->AddChild(field);
}

void PlaceNumber(MenuWindow* window, EditNumButton* field, float y, int32_t format, uint32_t max)
{
    field->format = format;
    field->max = max;
    PlaceField(window, field, y);
}

// The order of the items is part of the data: an item's index is the value that Show writes to
// current and WriteBack turns into layer flags.
void PlaceChoice(MenuWindow* window, SelButton* field, float y, std::initializer_list<const char*> items)
{
    field->AllocItems(int32_t(items.size()));
    int32_t i = 0;
    for (const char* item : items)
        field->SetItem(i++, item);
    PlaceField(window, field, y);
}

} // namespace

KeyTimeline::KeyTimeline()
{
    SetCaption("SlideBar");
}

void KeyTimeline::Draw()
{
    if (!IsOpen())
        return;
    // The slider goes first so that the markers lie on top of it.
    DrawSlider();
    for (int32_t i = 0; i < markerCount && markers != nullptr; ++i) {
        // Places a marker by its share of the range: frame 30 of 60 on a bar 200 wide lies 100
        // along. A range of 0 puts every marker at the start instead of dividing by zero.
        const float along = max != 0 ? float(markers[i].frame) / float(max) * bar.w : 0.0f;
        // Only x is scaled: with bar.x at 40 and 100 along, the tip is at 0.75 * 140 = 105. The
        // triangle's own half width of 7 is added after the scaling.
        const float tipX = kMarkerScaleX * (bar.x + along), tipY = bar.y;
        // The copied test comes first, so a key that is both copied and current shows the copied
        // colour.
        const uint32_t colour = i == copiedIndex ? kMarkerCopied : i == currentIndex ? kMarkerCurrent : kMarkerOther;
        WidgetFillTriangle(colour, tipX, tipY, tipX - 7.0f, tipY - 14.0f, tipX + 7.0f, tipY - 14.0f);
    }
}

EffectEditWindows::EffectEditWindows()
    : effectWindow(0x11000, "EffectEdit"), frame("Frame  "), sprNum("SprNum "), sprTime("SprTime"),
      rangeX("RangeX "), rangeY("RangeY "), rangeZ("RangeZ "), dirX("DirX   "), dirY("DirY   "), dirZ("DirZ   "),
      angleX("AngleX "), angleY("AngleY "), speed("Speed  "), gravity("Gravity"), randam("Randam "),
      particleWindow(0x11000, "PerticleEdit"), shape("Shape  "), draw("Draw   "), zBufUse("ZBufUse"),
      rotType("RotType"), billboard("B-Board"), life("Frame  "), keyWidth("Width  "), keyHeight("Height "),
      colour(0x10003, "Color  "), texture(0x10001, "Texture"), animPat(0x10001, "AnimPat"),
      systemWindow(0x11000, "System"), file(0x10001, EffectEditor::kNoFile), layNum("LAYNUM "), layEdit("LAYEDIT"),
      layerView(0x10001, "LAYER-VIEW"), extra(0x10001, "EXTRA"), load(0x10001, "LOAD"),
      layerWindow(0x11000, "Layer"), extraWindow(0x11000, "Extra"), scale("SCALE  "), scaleSet(0x10001, "SCALE-SET")
{
}

void EffectEditWindows::Build(WidgetRoot* root)
{
    // Window heights follow from their rows: the fields start at 20 and take 15 each, so 14 fields
    // need 20 + 14 * 15 = 230. Adding a row means raising the height, and moving the particle
    // window, which begins where this one ends, at 250.
    PlaceWindow(&effectWindow, 20.0f, 20.0f, 230, false, true);
    PlaceNumber(&effectWindow, &frame, 20.0f, kNumUnsigned, 10000);
    PlaceNumber(&effectWindow, &sprNum, 35.0f, kNumSigned, kLargeCount);
    PlaceNumber(&effectWindow, &sprTime, 50.0f, kNumSigned, kLargeCount);
    PlaceNumber(&effectWindow, &rangeX, 65.0f, kNumFloat, kNoLimit);
    PlaceNumber(&effectWindow, &rangeY, 80.0f, kNumFloat, kNoLimit);
    PlaceNumber(&effectWindow, &rangeZ, 95.0f, kNumFloat, kNoLimit);
    PlaceNumber(&effectWindow, &dirX, 110.0f, kNumSigned, 360);
    PlaceNumber(&effectWindow, &dirY, 125.0f, kNumSigned, 360);
    PlaceNumber(&effectWindow, &dirZ, 140.0f, kNumSigned, 360);
    PlaceNumber(&effectWindow, &angleX, 155.0f, kNumSigned, 180);
    PlaceNumber(&effectWindow, &angleY, 170.0f, kNumSigned, 180);
    PlaceNumber(&effectWindow, &speed, 185.0f, kNumFloat, kNoLimit);
    PlaceNumber(&effectWindow, &gravity, 200.0f, kNumFloat, kNoLimit);
    PlaceNumber(&effectWindow, &randam, 215.0f, kNumSigned, kLargeCount);

    PlaceWindow(&particleWindow, 20.0f, 250.0f, 185, false, true);
    PlaceChoice(&particleWindow, &shape, 20.0f, {"TRIANGLE", "SQUARE"});
    PlaceChoice(&particleWindow, &draw, 35.0f, {"NORMAL", "ADD", "SUB", "MUL"});
    // The order is the reverse of the billboard list below, because index 1 stands for the flag
    // that turns the depth test off.
    PlaceChoice(&particleWindow, &zBufUse, 50.0f, {"TRUE", "FALSE"});
    PlaceChoice(&particleWindow, &rotType, 65.0f, {"DEFAULT", "RANDAM"});
    PlaceChoice(&particleWindow, &billboard, 80.0f, {"FALSE", "TRUE"});
    PlaceNumber(&particleWindow, &life, 95.0f, kNumSigned, kLargeCount);
    life.SetInt(60);
    PlaceNumber(&particleWindow, &keyWidth, 110.0f, kNumFloat, kNoLimit);
    PlaceNumber(&particleWindow, &keyHeight, 125.0f, kNumFloat, kNoLimit);
    colour.format = kNumHex;
    PlaceField(&particleWindow, &colour, 140.0f);
    PlaceField(&particleWindow, &texture, 155.0f);
    PlaceField(&particleWindow, &animPat, 170.0f);

    PlaceWindow(&systemWindow, 400.0f, 20.0f, 110, false, true);
    PlaceField(&systemWindow, &file, 20.0f);
    PlaceNumber(&systemWindow, &layNum, 35.0f, kNumSigned, ParticleEffect::kMaxLayers);
    layNum.firstDigit = 7;
    layNum.SetInt(1);
    // layNum is a count and layEdit an index from 0, hence the limit one lower.
    PlaceNumber(&systemWindow, &layEdit, 50.0f, kNumSigned, ParticleEffect::kMaxLayers - 1);
    layEdit.firstDigit = 7;
    layEdit.SetInt(0);
    PlaceField(&systemWindow, &layerView, 65.0f);
    PlaceField(&systemWindow, &extra, 80.0f);
    PlaceField(&systemWindow, &load, 95.0f);

    PlaceWindow(&layerWindow, 400.0f, 130.0f, 20 + kFieldHeight * kLayerChecks, true, false);
    for (int32_t i = 0; i < kLayerChecks; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "LAYER%d", int(i + 1));
        layerChecks[i].SetCaption(name);
        // Ticked means visible. Handle copies the ticks into the layers, so starting unticked
        // would hide them all.
        layerChecks[i].ticked = true;
        PlaceField(&layerWindow, &layerChecks[i], 20.0f + float(kFieldHeight * i));
    }

    PlaceWindow(&extraWindow, 400.0f, 140.0f, 50, true, false);
    PlaceNumber(&extraWindow, &scale, 20.0f, kNumFloat, 0);
    // The float limit is given after PlaceNumber, whose max parameter is an integer and is passed
    // as 0 here.
    scale.SetMaxFloat(10.0f);
    scale.SetFloat(1.0f);
    PlaceField(&extraWindow, &scaleSet, 35.0f);

    for (MenuWindow* window : {&effectWindow, &particleWindow, &systemWindow, &layerWindow, &extraWindow})
        root->Add(window);
}

// Fills the fields from the first emission key and the first colour key of the layer. The index is
// not checked, so it must be a valid layer.
void EffectEditWindows::Show(const ParticleEffect& effect, int32_t index)
{
    const ParticleLayer& layer = effect.layers[index];
    const EmitKey& key = layer.keys[0];
    const ColorKey& colourKey = layer.colorKeys[0];
    frame.SetUInt(layer.duration);
    sprNum.SetInt(key.count);
    sprTime.SetInt(key.interval);
    rangeX.SetFloat(key.range.x);
    rangeY.SetFloat(key.range.y);
    rangeZ.SetFloat(key.range.z);
    // Directions and spreads are edited as whole numbers, so a fraction in the effect is lost once
    // WriteBack stores the field.
    dirX.SetInt(TruncateToInt(key.direction.x));
    dirY.SetInt(TruncateToInt(key.direction.y));
    dirZ.SetInt(TruncateToInt(key.direction.z));
    angleX.SetInt(TruncateToInt(key.spreadX));
    angleY.SetInt(TruncateToInt(key.spreadY));
    speed.SetFloat(key.speed);
    gravity.SetFloat(key.gravity);
    randam.SetInt(key.randomSize);
    const uint32_t blend = (layer.flags & kLayerBlendMask) >> kLayerBlendShift;
    shape.current = (layer.flags & kLayerShapeMask) != 0 ? 1 : 0;
    // The list has four entries, so a blend value above 3 shows as the last one, and WriteBack
    // then stores 3.
    draw.current = uint16_t(blend < 3 ? blend : 3);
    zBufUse.current = (layer.flags & kLayerNoDepthTest) != 0 ? 1 : 0;
    rotType.current = (layer.flags & kLayerRandomRotation) != 0 ? 1 : 0;
    billboard.current = (layer.flags & kLayerBillboard) != 0 ? 1 : 0;
    life.SetUInt(layer.life);
    keyWidth.SetFloat(colourKey.width);
    keyHeight.SetFloat(colourKey.height);
    colour.SetUInt(colourKey.colour);
    layNum.SetInt(effect.layerCount);
}

void EffectEditWindows::Handle(EffectEditor* editor)
{
    if (colour.Released()) {
        editor->picker.Open();
        // The picker is loaded with the current key's colour because WriteBack takes the colour
        // from the picker, not from the colour field.
        editor->picker.SetColor(editor->CurrentLayer().colorKeys[editor->currentKey].colour);
    }
    if (texture.Released())
        editor->textureWindow.Open();
    if (animPat.Released())
        editor->patternWindow.Open();
    if (file.Released())
        editor->selectFileWindow.Open();
    if (layerView.Released())
        layerWindow.Open();
    if (extra.Released())
        extraWindow.Open();
    ParticleEffect& effect = editor->effect;
    if (scaleSet.Released()) {
        const float factor = scale.GetFloat();
        // Scaling covers the layers in use, not just the current one.
        for (int32_t i = 0; i < effect.layerCount; ++i)
            effect.layers[i].Scale(factor);
        // The fields need refreshing here, since WriteBack below would otherwise put the unscaled
        // values back into the current layer.
        Show(effect, editor->currentLayer);
    }
    if (!editor->guiHidden && GcPad::IsTriggered(kSaveButton, false))
        editor->SaveCurrent();
    if (load.Released())
        editor->LoadCurrent();
    for (int32_t i = 0; i < kLayerChecks; ++i) {
        // Captions count from 1: with three layers in use, LAYER1 to LAYER3 are white and the rest
        // grey.
        layerChecks[i].textColor = i + 1 <= effect.layerCount ? kWhiteCaption : kGreyCaption;
        ParticleLayer& layer = effect.layers[i];
        // The tick decides the hidden flag on every call, for unused layers too, so a flag that
        // came with a loaded effect is replaced. The loop indexes the layers by check box, so
        // kLayerChecks must not exceed the number of layers.
        layer.flags = layerChecks[i].ticked ? layer.flags & ~kLayerHidden : layer.flags | kLayerHidden;
    }
    WriteBack(editor);
}

void EffectEditWindows::WriteBack(EffectEditor* editor)
{
    ParticleEffect& effect = editor->effect;
    const int32_t count = layNum.GetInt();
    // Limits the count to 0 through kMaxLayers, because other loops use it to index the layer
    // array.
    effect.layerCount = count < 0 ? 0 : count > ParticleEffect::kMaxLayers ? ParticleEffect::kMaxLayers : count;
    ParticleLayer& layer = editor->CurrentLayer();
    EmitKey& key = layer.keys[0];
    // Counts and intervals are kept as 16-bit values.
    key.count = int32_t(sprNum.GetUInt() & 0xFFFF);
    key.interval = int32_t(sprTime.GetUInt() & 0xFFFF);
    key.range = {rangeX.GetFloat(), rangeY.GetFloat(), rangeZ.GetFloat()};
    key.direction = {float(dirX.GetInt()), float(dirY.GetInt()), float(dirZ.GetInt())};
    key.spreadX = float(angleX.GetInt());
    // This angle has no field of its own and always follows AngleX.
    key.thirdAngle = key.spreadX;
    key.spreadY = float(angleY.GetInt());
    key.speed = speed.GetFloat();
    key.gravity = gravity.GetFloat();
    key.randomSize = randam.GetInt();
    ColorKey& colourKey = layer.colorKeys[editor->currentKey];
    // The picker must hold the current key's colour before this runs, or that key takes on
    // whatever colour the picker had.
    colourKey.colour = editor->picker.color;
    colourKey.width = keyWidth.GetFloat();
    colourKey.height = keyHeight.GetFloat();
    layer.duration = uint16_t(frame.GetUInt());
    layer.life = uint16_t(life.GetUInt());
    // The owned bits are cleared first: the lines below can only set bits, so a choice moved back
    // to its first item would otherwise have no effect.
    uint32_t flags = layer.flags & ~kLayerWrittenFlags;
    // The index is used directly as the flag value, which relies on the shape flag being the
    // lowest bit.
    flags |= shape.current;
    flags |= rotType.current == 1 ? kLayerRandomRotation : 0;
    flags |= zBufUse.current == 1 ? kLayerNoDepthTest : 0;
    flags |= billboard.current == 1 ? kLayerBillboard : 0;
    // Undoes the shift in Show: the list index is the blend number.
    flags |= uint32_t(draw.current) << kLayerBlendShift;
    layer.flags = flags;
    // Keeps the timeline's range equal to the particle life, so editing the life field also
    // changes where key markers fall.
    editor->timeline.max = layer.life;
}
