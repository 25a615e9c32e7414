#include "SteakSheets.h"

#include "SampleCanvas.h"
#include "support/game2/SampleGameNames.h"

namespace sample_steak {
namespace {

using sample_canvas::Canvas;
using sample_canvas::Opaque;
using sample_canvas::Shade;
using sample_canvas::Texel;

constexpr Texel kInk = {40, 28, 28, 255};
constexpr Texel kWhite = {250, 250, 250, 255};
constexpr Texel kSkin = {240, 200, 160, 255};
constexpr Texel kSteel = {150, 150, 160, 255};
constexpr Texel kFlame = {255, 140, 30, 230};
constexpr Texel kFlameCore = {255, 230, 90, 255};
constexpr Texel kVapour = {240, 240, 245, 170};

// The kitchens of the three stages: the first's wall in the job's kitchen colour, the later ones darker.
constexpr uint8_t kKitchenWalls[3][3] = {
    {sample_game::kJobKitchenColour[0], sample_game::kJobKitchenColour[1], sample_game::kJobKitchenColour[2]},
    {100, 90, 70},
    {90, 70, 90}};

// A kitchen of 256 x 224 (the job's whole play field): a tiled wall, the counter along the bottom and the
// grill's plate where the steak lies while it grills (at 140, 130, 40 x 16), the burners below it.
Bytes Kitchen(int stage)
{
    const Texel wall = Opaque(kKitchenWalls[stage]);
    Canvas kitchen(256, 224, wall);
    for (int x = 31; x < 256; x += 32)
        kitchen.Box(x, 0, 1, 172, Shade(wall, 0.88f));
    for (int y = 31; y < 172; y += 32)
        kitchen.Box(0, y, 256, 1, Shade(wall, 0.88f));
    kitchen.Box(0, 172, 256, 52, Shade(wall, 0.7f));
    kitchen.Box(0, 172, 256, 3, Shade(wall, 0.55f));
    const Texel grill = Opaque(sample_game::kSteakGrillColour);
    kitchen.Box(130, 124, 60, 34, Shade(grill, 0.7f));
    kitchen.Box(132, 126, 56, 30, grill);
    return kitchen.Image();
}

// The rating gauge's frame, 145 x 12: a light edge round a dark slot the red bar fills.
Bytes GaugeFrame()
{
    Canvas gauge(148, 12);
    gauge.Box(0, 0, 145, 12, {50, 35, 30, 255});
    gauge.Frame(0, 0, 145, 12, 2, {235, 225, 200, 255});
    return gauge.Image();
}

// A steak of 40 x 16 at (x, y) in a doneness colour, its rim a little darker.
void SteakPicture(Canvas& sheet, int x, int y, const uint8_t (&rgb)[3])
{
    sheet.Oval(float(x) + 20.0f, float(y) + 8.0f, 19.5f, 7.5f, Shade(Opaque(rgb), 0.75f));
    sheet.Oval(float(x) + 20.0f, float(y) + 8.0f, 17.5f, 6.0f, Opaque(rgb));
}

// A flame standing on (x, bottom), w wide and h high.
void Flame(Canvas& sheet, float x, float bottom, float w, float h)
{
    sheet.Oval(x + w / 2.0f, bottom - h / 2.0f, w / 2.0f, h / 2.0f, kFlame);
    sheet.Oval(x + w / 2.0f, bottom - h / 3.0f, w / 4.0f, h / 3.0f, kFlameCore);
}

// The steaks and burners, 192 x 256: the burners' flames (10 x 14 at 4, 52 and 100 along the top), the
// doneness pictures (40 x 16: raw, rare, medium and well done at 0, 48, 96 and 144 on row 80, burnt at 0 on
// row 96), the raw steak on its board (48 x 32 at 0, 112), the pot's and the pan's two frames (32 x 32 from
// 0, 176), the burner strip (45 x 16 at 0, 208) and the grill's flames (three frames of 24 x 24 from 0, 232).
Bytes Steaks()
{
    Canvas sheet(192, 256);
    constexpr float kBurnerHeights[3] = {14.0f, 11.0f, 13.0f};
    for (int k = 0; k < 3; ++k)
        Flame(sheet, float(4 + 48 * k), 14.0f, 10.0f, kBurnerHeights[k]);
    for (int d = 0; d < 4; ++d)
        SteakPicture(sheet, 48 * d, 80, sample_game::kSteakDonenessColours[d]);
    SteakPicture(sheet, 0, 96, sample_game::kSteakDonenessColours[4]);

    sheet.Box(2, 118, 44, 12, {170, 130, 80, 255});
    sheet.Box(2, 128, 44, 2, {130, 95, 55, 255});
    sheet.Oval(24.0f, 121.0f, 20.0f, 8.0f, Shade(Opaque(sample_game::kSteakDonenessColours[0]), 0.75f));
    sheet.Oval(24.0f, 121.0f, 18.0f, 6.5f, Opaque(sample_game::kSteakDonenessColours[0]));

    for (int frame = 0; frame < 2; ++frame) {
        const int pot = 32 * frame, pan = 64 + 32 * frame;
        sheet.Box(pot + 5, 190, 22, 16, kSteel);
        sheet.Box(pot + 3, 188, 26, 3, Shade(kSteel, 0.8f));
        sheet.Oval(float(pot + 11 + 4 * frame), 183.0f, 3.0f, 3.0f, kVapour);
        sheet.Oval(float(pot + 18 - 3 * frame), 179.0f - float(frame), 3.0f, 3.0f, kVapour);
        sheet.Oval(float(pan + 14), 200.0f, 12.0f, 4.0f, {40, 40, 45, 255});
        sheet.Box(pan + 25, 199, 7, 2, {60, 45, 35, 255});
        sheet.Oval(float(pan + 10 + 6 * frame), 196.0f, 1.5f, 1.5f, kWhite);
    }

    for (int burner = 0; burner < 3; ++burner) {
        const int x = 15 * burner;
        sheet.Box(x, 208, 15, 16, {45, 45, 50, 255});
        sheet.Oval(float(x) + 7.5f, 216.0f, 6.0f, 3.0f, {110, 110, 120, 255});
        sheet.Oval(float(x) + 7.5f, 216.0f, 4.0f, 1.5f, {45, 45, 50, 255});
    }

    constexpr float kGrillFlames[3][2] = {{18.0f, 8.0f}, {22.0f, 10.0f}, {16.0f, 9.0f}};
    for (int frame = 0; frame < 3; ++frame)
        Flame(sheet, float(24 * frame) + 12.0f - kGrillFlames[frame][1], 255.0f, 2.0f * kGrillFlames[frame][1],
              kGrillFlames[frame][0]);
    return sheet.Image();
}

// The cook's poses, cells of 96 x 128 standing in the right part of the cell (the raw steak and the grill lie
// to the cook's left): the hat, the face, the white coat and the trousers; the arm (and the spatula) by pose.
struct CookPose {
    int u, v;
    int armX, armY; // where the hand is, in the cell
    bool hit;
};
constexpr CookPose kCookPoses[] = {
    {0, 0, 48, 64, false},    // ready, holding the raw steak out
    {96, 0, 44, 72, false},   // idle and grilling: the spatula over the grill
    {192, 0, 48, 52, false},  // serving: the spatula swung up
    {288, 0, 40, 40, false},
    {384, 0, 50, 34, false},
    {0, 128, 60, 76, false},  // spare: arms folded
    {96, 128, 50, 90, true},  // hit by the plate
    {0, 256, 84, 40, false},  // fetching: reaching behind
};

void Cook(Canvas& sheet, const CookPose& pose)
{
    const int u = pose.u, v = pose.v;
    sheet.Box(u + 62, v + 100, 11, 24, {55, 55, 70, 255});
    sheet.Box(u + 77, v + 100, 11, 24, {55, 55, 70, 255});
    sheet.Box(u + 60, v + 122, 14, 4, kInk);
    sheet.Box(u + 76, v + 122, 14, 4, kInk);
    sheet.Box(u + 58, v + 50, 34, 52, kWhite);
    sheet.Box(u + 70, v + 52, 10, 48, {225, 225, 230, 255});
    sheet.Oval(float(u + 75), float(v + 38), 11.0f, 12.0f, kSkin);
    sheet.Box(u + 63, v + 12, 24, 16, kWhite);
    sheet.Oval(float(u + 75), float(v + 12), 15.0f, 9.0f, kWhite);
    if (pose.hit) {
        for (int i = -2; i <= 2; ++i) {
            sheet.Put(u + 70 + i, v + 36 + i, kInk);
            sheet.Put(u + 70 + i, v + 36 - i, kInk);
            sheet.Put(u + 80 + i, v + 36 + i, kInk);
            sheet.Put(u + 80 + i, v + 36 - i, kInk);
        }
        sheet.Oval(float(u + 75), float(v + 44), 3.0f, 2.0f, kInk);
    } else {
        sheet.Box(u + 69, v + 35, 3, 3, kInk);
        sheet.Box(u + 79, v + 35, 3, 3, kInk);
        sheet.Box(u + 70, v + 43, 10, 2, kInk);
    }
    // The arm from the shoulder to the hand, a few texels thick, the hand at its end.
    const float sx = float(u + 60), sy = float(v + 56), hx = float(u + pose.armX), hy = float(v + pose.armY);
    for (int step = 0; step <= 24; ++step) {
        const float t = float(step) / 24.0f;
        sheet.Oval(sx + (hx - sx) * t, sy + (hy - sy) * t, 3.5f, 3.5f, kWhite);
    }
    sheet.Oval(hx, hy, 4.0f, 4.0f, kSkin);
    if (pose.v == 0 && pose.u >= 96) {
        sheet.Box(int(hx) - 14, int(hy) - 1, 12, 2, kSteel);
        sheet.Box(int(hx) - 20, int(hy) - 4, 7, 8, kSteel);
    }
}

Bytes CookSheet()
{
    Canvas sheet(480, 384);
    for (const CookPose& pose : kCookPoses)
        Cook(sheet, pose);
    return sheet.Image();
}

// The customer's sheet and its two colour layers are painted together: the first holds the skin, the face,
// the shoes, the speech bubble, the plate and the icons; the shirt goes on layer 7 and the hair and trousers
// on layer 8, white, for the job to tint.
struct CustomerSheets {
    Canvas body{320, 656}, shirt{320, 656}, hair{320, 656};
};

enum class Face { Calm, Smile, Beam, Chew, Cross };

struct CustomerPose {
    int u, v;
    int headX, headY; // the head's centre in the cell
    Face face;
    int armsUp;       // 0 down, 1 raised
    int stride;       // the legs' spread while walking
    int height;       // the cell's height: 128, or 114 for the walks
};

// The result icons cut the faces out of three cells (34 x 36 at (5, 144), (86, 16) and (16, 271)): so the
// delighted and the waiting customers' heads sit at (22, 34) of their cells and the angry one, jumping, at
// (33, 17).
constexpr CustomerPose kCustomerPoses[] = {
    {0, 0, 22, 34, Face::Calm, 0, 0, 128},     {80, 0, 23, 34, Face::Smile, 0, 0, 128},
    {0, 128, 22, 34, Face::Beam, 1, 0, 128},   {80, 128, 22, 34, Face::Smile, 0, 0, 128},
    {0, 272, 33, 17, Face::Cross, 1, 0, 128},  {80, 272, 24, 26, Face::Cross, 1, 0, 128},
    {160, 272, 24, 34, Face::Cross, 0, 0, 128}, {240, 272, 24, 30, Face::Cross, 1, 0, 128},
    {0, 400, 22, 34, Face::Chew, 0, 0, 128},   {80, 400, 22, 34, Face::Calm, 0, 0, 128},
    {0, 528, 24, 30, Face::Calm, 0, 0, 114},   {80, 528, 24, 28, Face::Calm, 0, 6, 114},
    {160, 528, 24, 30, Face::Calm, 0, 0, 114}, {240, 528, 24, 28, Face::Calm, 0, -6, 114},
};

void Customer(CustomerSheets& sheets, const CustomerPose& pose)
{
    const Texel layer = kWhite;
    const int x = pose.u + pose.headX, y = pose.v + pose.headY;
    const int bottom = pose.v + pose.height - 2;
    const int hip = y + 56;
    // Legs from the hip to the feet, spread by the stride, and their shoes.
    for (int leg = -1; leg <= 1; leg += 2) {
        const int foot = x + leg * (5 + pose.stride);
        for (int row = hip; row < bottom - 3; ++row) {
            const float t = float(row - hip) / float(bottom - 3 - hip);
            sheets.hair.Box(int(float(x + leg * 5) + float(foot - x - leg * 5) * t) - 4, row, 9, 1, layer);
        }
        sheets.body.Box(foot - 5, bottom - 4, 12, 4, kInk);
    }
    sheets.shirt.Box(x - 13, y + 16, 26, 42, layer);
    for (int side = -1; side <= 1; side += 2) {
        const int shoulder = x + side * 13;
        const int handX = shoulder + side * 6, handY = pose.armsUp != 0 ? y - 6 : y + 48;
        for (int step = 0; step <= 16; ++step) {
            const float t = float(step) / 16.0f;
            sheets.shirt.Oval(float(shoulder) + float(handX - shoulder) * t, float(y + 20) + float(handY - y - 20) * t,
                              3.5f, 3.5f, layer);
        }
        sheets.body.Oval(float(handX), float(handY), 4.0f, 4.0f, kSkin);
    }
    sheets.body.Oval(float(x), float(y), 15.0f, 15.0f, kSkin);
    for (int row = y - 15; row < y - 6; ++row)
        for (int column = x - 15; column <= x + 15; ++column)
            if ((column - x) * (column - x) + (row - y) * (row - y) <= 225)
                sheets.hair.Put(column, row, layer);
    const int eyeY = y - 3;
    switch (pose.face) {
    case Face::Cross:
        for (int i = 0; i < 4; ++i) {
            sheets.body.Put(x - 8 + i, eyeY - 3 + i, kInk);
            sheets.body.Put(x + 8 - i, eyeY - 3 + i, kInk);
        }
        sheets.body.Box(x - 4, eyeY, 3, 3, kInk);
        sheets.body.Box(x + 2, eyeY, 3, 3, kInk);
        sheets.body.Box(x - 6, y + 9, 13, 2, kInk);
        sheets.body.Box(x - 7, y + 7, 2, 2, kInk);
        sheets.body.Box(x + 6, y + 7, 2, 2, kInk);
        break;
    default:
        sheets.body.Box(x - 6, eyeY, 3, 3, kInk);
        sheets.body.Box(x + 4, eyeY, 3, 3, kInk);
        if (pose.face == Face::Calm) {
            sheets.body.Box(x - 4, y + 7, 9, 2, kInk);
        } else if (pose.face == Face::Chew) {
            sheets.body.Oval(float(x) + 0.5f, float(y) + 8.0f, 4.0f, 3.0f, kInk);
        } else {
            const int wide = pose.face == Face::Beam ? 8 : 6;
            sheets.body.Box(x - wide, y + 5, 2, 2, kInk);
            sheets.body.Box(x + wide - 1, y + 5, 2, 2, kInk);
            sheets.body.Box(x - wide + 2, y + 7, 2 * wide - 3, pose.face == Face::Beam ? 4 : 2, kInk);
        }
        break;
    }
}

// The speech bubble (96 x 64 at 160, 0): white, inked round, its tail down to the customer's side; the plate
// the angry customer throws (48 x 16 at 160, 64); the steak icon of the steaks left (34 x 36 at 240, 80).
void Extras(Canvas& sheet)
{
    sheet.Box(162, 2, 92, 48, kInk);
    sheet.Box(164, 4, 88, 44, kWhite);
    for (int row = 0; row < 12; ++row) {
        sheet.Box(168 - row / 2, 48 + row, 10 - row / 2, 1, kInk);
        sheet.Box(170 - row / 2, 48 + row, 6 - row / 2, 1, kWhite);
    }
    sheet.Oval(184.0f, 72.0f, 23.0f, 7.0f, {170, 170, 180, 255});
    sheet.Oval(184.0f, 72.0f, 19.0f, 5.0f, kWhite);
    sheet.Oval(257.0f, 98.0f, 16.0f, 16.0f, kWhite);
    sheet.Oval(257.0f, 98.0f, 12.0f, 9.0f, Opaque(sample_game::kSteakDonenessColours[3]));
}

} // namespace

std::vector<Bytes> SteakSheets()
{
    CustomerSheets customer;
    for (const CustomerPose& pose : kCustomerPoses)
        Customer(customer, pose);
    Extras(customer.body);
    return {Kitchen(0), Kitchen(1), Kitchen(2), GaugeFrame(), Steaks(), CookSheet(),
            customer.body.Image(), customer.shirt.Image(), customer.hair.Image()};
}

} // namespace sample_steak
