#pragma once
// The sample's player figure: a skinned body on a small skeleton, the motions that move its limbs, and the
// sword it holds.
#include <array>
#include <cstdint>

#include "support/ByteImage.h"
#include "support/Gm2Writer.h"

// The body: a pelvis, a torso, a head, two arms and two legs, each a box whose corners are weighted to the
// skeleton's nodes ("NAVEL", "SPINE", "HEAD", "ARM_L", "ARM_R", "LEG_L", "LEG_R" under the root "BODY"), the
// sword's nodes "WPN_R" (the right hand) and "HOLD" (the back), and the camera's aim "CAMTGT". The torso and
// limbs draw with the texture the costume replaces, the head with its own.
Gm2Writer PlayerBodyModel();

// A motion of a character's list by its number (common motions 0 to 126, set motions 1000 + entry) with the
// given root movement: the walks swing the legs and arms, the slashes raise the sword arm and bring it down
// across, the drawn stance holds the sword out, and the rest stand.
Bytes PlayerMotion(int32_t number, const std::array<int16_t, 3>& move);

// A weapon: a grip with its guard, and the beam's base "LASERB" above the guard and its tip "LASERT" a blade's
// length further along the grip's axis.
Gm2Writer SwordModel();

// A glow: white, solid in its middle and clear towards its edges. The sword beam's sprite, and the image of
// the flash that lights a body's joints (tinted by the flash's colour).
Bytes GlowImage();

// The blade trail's image, which every motion set's list carries: a soft white streak, brightest at the
// trail's new end (texture coordinate u = 0) and along the tip's edge (v = 0), fading to nothing towards
// its old end (u = 1), so the textured trail fades along its length as the untextured one does.
Bytes BladeTrailImage();
