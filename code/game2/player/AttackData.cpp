// The attack data table. Rows marked Reference carry the values the game's design lists; rows marked
// Placeholder are stand-ins tuned within the same ranges (frames 0 to 110, all but motion 114 below 35;
// reach 15 to 80; arc 45 to 360 degrees; damage 0 to 7 or 999; knock 0 to 40) until a tuning pass replaces
// them. Motion sets repeat the set-0 pattern: guard counter, clash win, two charge slashes, the high and low
// combos, finishers and a special slash.
#include "game2/player/AttackData.h"

namespace {

// The rows are written in degrees but hold radians: 90 is stored as about 1.5708 and 360 as about
// 6.2832.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Builds a row at compile time, so the table is ready before any start-up code runs. The arguments
// from activeStart to knock are all floats, so two swapped columns would still compile; keep to
// the order in the heading above kRows. The arc is the only value changed on the way.
constexpr AttackDataRow MakeRow(int32_t motion, int8_t set, AttackRowOrigin origin, float activeStart, float damageStart,
                                float activeEnd, float chainEnd, float reach, float arcDegrees, float damage, float knock,
                                int32_t kind)
{
    // The inner braces fill the attack values by position, so this order has to follow the
    // struct's members. The last value has no parameter and is 0 in every row.
    return {motion, set, origin,
            {activeStart, damageStart, activeEnd, chainEnd, reach, arcDegrees * kDegToRad, damage, knock, kind, 0.0f}};
}

// Short names for the origin column. The origin is stored with the row but plays no part in the
// lookups below, which compare the motion and the motion set only.
constexpr AttackRowOrigin R = AttackRowOrigin::Reference;
// Rules the rows below keep: a pair of motion and set appears once, the four frame values never
// fall from left to right, and the set is -1 except for 225 and 227, which have sets 0 to 3, and
// one extra row of 116 under set 4. A new row has to raise kRowCount as well, or the assertion
// after the table stops the build.
constexpr AttackRowOrigin P = AttackRowOrigin::Placeholder;

// clang-format off
// motion, set, origin, activeStart, damageStart, activeEnd, chainEnd, reach, arc (deg), damage, knock, kind
constexpr AttackDataRow kRows[] = {
    MakeRow(77, -1, R, 0, 0, 3, 4, 18, 90, 0.3f, 4, 1),
    MakeRow(78, -1, P, 1, 1, 4, 5, 18, 90, 0.4f, 5, 1),
    MakeRow(79, -1, P, 2, 2, 5, 6, 20, 90, 0.5f, 6, 1),
    MakeRow(80, -1, R, 8, 8, 11, 999, 25, 90, 1.5f, 6, 2),
    MakeRow(81, -1, P, 0, 0, 3, 4, 18, 90, 0.3f, 4, 1),
    MakeRow(82, -1, P, 1, 1, 4, 5, 18, 90, 0.4f, 5, 1),
    MakeRow(83, -1, P, 2, 2, 5, 6, 20, 120, 0.5f, 6, 1),
    MakeRow(84, -1, R, 12, 12, 15, 999, 25, 210, 2.6f, 20, 4),
    MakeRow(85, -1, R, 5, 5, 8, 999, 25, 120, 0.8f, 3, 2),
    MakeRow(86, -1, P, 6, 6, 9, 999, 25, 120, 0.9f, 4, 2),
    MakeRow(87, -1, R, 7, 7, 10, 999, 32, 90, 0.9f, 0, 258),
    MakeRow(88, -1, P, 8, 8, 11, 999, 32, 90, 1.0f, 6, 258),
    MakeRow(89, -1, R, 13, 13, 16, 999, 40, 300, 1.6f, 40, 260),
    MakeRow(90, -1, P, 10, 10, 13, 999, 35, 180, 1.2f, 15, 2),
    MakeRow(91, -1, P, 11, 11, 14, 999, 35, 180, 1.2f, 15, 2),
    MakeRow(92, -1, R, 12, 12, 15, 999, 40, 300, 0.4f, 20, 2),
    MakeRow(111, -1, R, 11, 11, 20, 999, 30, 45, 0.0f, 30, 132),
    MakeRow(112, -1, R, 4, 4, 8, 10, 20, 45, 2.0f, 10, 129),
    MakeRow(113, -1, R, 4, 4, 7, 10, 20, 45, 2.0f, 10, 129),
    MakeRow(114, -1, R, 85, 85, 110, 999, 25, 180, 999.0f, 20, 32),
    MakeRow(115, -1, P, 12, 12, 15, 999, 20, 45, 999.0f, 0, 32),
    MakeRow(116, -1, R, 15, 15, 20, 999, 20, 45, 999.0f, 0, 32),
    MakeRow(116, 4, R, 11, 11, 14, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(117, -1, R, 22, 22, 25, 999, 20, 45, 999.0f, 0, 32),
    MakeRow(118, -1, R, 10, 10, 13, 999, 15, 45, 1.0f, 0, 16),
    MakeRow(119, -1, R, 14, 14, 22, 999, 30, 360, 0.0f, 30, 130),
    MakeRow(221, -1, R, 16, 16, 19, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(222, -1, R, 13, 13, 16, 999, 30, 90, 0.0f, 4, 1),
    MakeRow(223, -1, R, 1, 2, 6, 999, 30, 45, 0.7f, 25, 257),
    MakeRow(224, -1, R, 2, 2, 8, 999, 60, 180, 0.7f, 30, 257),
    MakeRow(225, 0, R, 12, 12, 15, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(225, 1, P, 12, 12, 15, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(225, 2, P, 14, 14, 17, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(225, 3, P, 10, 10, 13, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(227, 0, R, 12, 12, 15, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(227, 1, P, 12, 12, 15, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(227, 2, P, 14, 14, 17, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(227, 3, P, 10, 10, 13, 999, 25, 90, 0.0f, 0, 64),
    MakeRow(229, -1, R, 1, 2, 5, 6, 20, 90, 0.7f, 8, 1),
    MakeRow(230, -1, R, 2, 4, 7, 8, 20, 90, 0.7f, 12, 1),
    MakeRow(231, -1, P, 2, 4, 7, 8, 20, 90, 0.8f, 12, 1),
    MakeRow(232, -1, P, 3, 5, 8, 10, 22, 90, 1.0f, 14, 2),
    MakeRow(233, -1, R, 11, 14, 16, 999, 20, 90, 1.2f, 18, 260),
    MakeRow(234, -1, P, 1, 2, 5, 6, 20, 90, 0.7f, 8, 1),
    MakeRow(235, -1, P, 2, 4, 7, 8, 20, 90, 0.7f, 12, 1),
    MakeRow(236, -1, P, 2, 4, 7, 8, 20, 90, 0.8f, 12, 1),
    MakeRow(237, -1, R, 6, 10, 13, 15, 23, 90, 2.0f, 8, 2),
    MakeRow(238, -1, R, 10, 14, 17, 999, 23, 90, 2.0f, 13, 260),
    MakeRow(239, -1, R, 29, 29, 32, 999, 50, 45, 999.0f, 10, 32),
    MakeRow(240, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(241, -1, P, 24, 24, 27, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(242, -1, P, 18, 18, 21, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(243, -1, R, 9, 9, 12, 999, 30, 180, 1.0f, 30, 2),
    MakeRow(342, -1, P, 16, 16, 19, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(343, -1, P, 13, 13, 16, 999, 30, 90, 0.0f, 4, 1),
    MakeRow(344, -1, P, 1, 2, 6, 999, 30, 45, 0.9f, 25, 257),
    MakeRow(345, -1, P, 2, 2, 8, 999, 60, 180, 0.9f, 30, 257),
    MakeRow(350, -1, P, 1, 2, 5, 6, 22, 120, 1.0f, 8, 1),
    MakeRow(351, -1, P, 2, 4, 7, 8, 22, 120, 1.0f, 12, 1),
    MakeRow(352, -1, P, 2, 4, 7, 8, 22, 120, 1.2f, 12, 2),
    MakeRow(353, -1, P, 3, 5, 8, 10, 24, 120, 1.4f, 14, 2),
    MakeRow(354, -1, P, 5, 7, 10, 999, 25, 180, 3.0f, 18, 260),
    MakeRow(355, -1, P, 1, 2, 5, 6, 22, 120, 1.0f, 8, 1),
    MakeRow(356, -1, P, 2, 4, 7, 8, 22, 120, 1.0f, 12, 1),
    MakeRow(357, -1, P, 2, 4, 7, 8, 22, 120, 1.2f, 12, 2),
    MakeRow(358, -1, P, 4, 6, 9, 11, 24, 120, 2.5f, 8, 2),
    MakeRow(359, -1, R, 5, 7, 10, 999, 25, 230, 7.0f, 12, 260),
    MakeRow(360, -1, P, 29, 29, 32, 999, 50, 45, 999.0f, 10, 32),
    MakeRow(361, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(362, -1, P, 24, 24, 27, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(363, -1, P, 18, 18, 21, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(364, -1, P, 9, 9, 12, 999, 30, 180, 1.5f, 30, 2),
    MakeRow(465, -1, P, 16, 16, 19, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(466, -1, P, 13, 13, 16, 999, 30, 90, 0.0f, 4, 1),
    MakeRow(467, -1, P, 2, 3, 7, 999, 33, 45, 1.0f, 30, 257),
    MakeRow(468, -1, P, 3, 3, 9, 999, 60, 180, 1.0f, 35, 257),
    MakeRow(473, -1, P, 4, 6, 9, 10, 25, 90, 1.2f, 12, 2),
    MakeRow(474, -1, P, 5, 8, 11, 12, 25, 90, 1.2f, 15, 2),
    MakeRow(475, -1, P, 5, 8, 11, 12, 25, 90, 1.4f, 15, 2),
    MakeRow(476, -1, P, 6, 9, 12, 14, 27, 90, 1.6f, 18, 2),
    MakeRow(477, -1, P, 18, 22, 25, 999, 33, 90, 4.0f, 35, 260),
    MakeRow(478, -1, P, 4, 6, 9, 10, 25, 90, 1.2f, 12, 2),
    MakeRow(479, -1, P, 5, 8, 11, 12, 25, 90, 1.2f, 15, 2),
    MakeRow(480, -1, P, 5, 8, 11, 12, 25, 90, 1.4f, 15, 2),
    MakeRow(481, -1, P, 6, 9, 12, 14, 27, 90, 1.6f, 18, 2),
    MakeRow(482, -1, R, 24, 28, 31, 999, 33, 90, 5.0f, 40, 260),
    MakeRow(483, -1, P, 29, 29, 32, 999, 50, 45, 999.0f, 10, 32),
    MakeRow(484, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(485, -1, P, 24, 24, 27, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(486, -1, P, 18, 18, 21, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(487, -1, P, 12, 12, 15, 999, 35, 180, 2.0f, 35, 4),
    MakeRow(588, -1, P, 16, 16, 19, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(589, -1, P, 13, 13, 16, 999, 30, 90, 0.0f, 4, 1),
    MakeRow(590, -1, R, 1, 3, 6, 998, 20, 90, 0.5f, 0, 1),
    MakeRow(591, -1, P, 2, 2, 8, 999, 60, 180, 0.6f, 25, 257),
    MakeRow(596, -1, P, 1, 2, 6, 999, 30, 45, 0.6f, 20, 257),
    MakeRow(597, -1, P, 1, 2, 4, 5, 18, 90, 0.4f, 3, 1),
    MakeRow(598, -1, P, 1, 2, 4, 5, 18, 90, 0.4f, 3, 1),
    MakeRow(599, -1, R, 4, 6, 9, 999.9, 18, 180, 0.6f, 3, 1),
    MakeRow(600, -1, P, 1, 2, 4, 5, 18, 90, 0.4f, 4, 1),
    MakeRow(601, -1, P, 2, 3, 5, 6, 18, 90, 0.5f, 5, 1),
    MakeRow(602, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(603, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(604, -1, P, 6, 8, 11, 999, 22, 180, 1.2f, 18, 260),
    MakeRow(605, -1, P, 1, 2, 4, 5, 18, 90, 0.4f, 3, 1),
    MakeRow(606, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(607, -1, P, 1, 2, 4, 5, 18, 90, 0.4f, 4, 1),
    MakeRow(608, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(609, -1, P, 1, 2, 4, 5, 18, 90, 0.4f, 4, 1),
    MakeRow(610, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 5, 1),
    MakeRow(611, -1, P, 2, 3, 5, 6, 18, 90, 0.5f, 5, 1),
    MakeRow(612, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(613, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(614, -1, P, 2, 3, 6, 999.9, 18, 180, 0.5f, 4, 1),
    MakeRow(615, -1, P, 6, 8, 11, 999, 22, 180, 1.2f, 18, 260),
    MakeRow(616, -1, P, 1, 2, 4, 5, 20, 90, 0.5f, 4, 1),
    MakeRow(617, -1, P, 1, 2, 4, 5, 20, 90, 0.5f, 4, 1),
    MakeRow(618, -1, P, 2, 3, 5, 6, 20, 90, 0.5f, 5, 1),
    MakeRow(619, -1, P, 2, 3, 5, 6, 20, 90, 0.5f, 5, 1),
    MakeRow(620, -1, P, 2, 3, 5, 6, 20, 120, 0.6f, 6, 2),
    MakeRow(621, -1, P, 4, 6, 9, 999, 25, 180, 1.0f, 15, 260),
    MakeRow(622, -1, P, 10, 10, 13, 999, 30, 180, 1.0f, 20, 2),
    MakeRow(623, -1, P, 29, 29, 32, 999, 50, 45, 999.0f, 10, 32),
    MakeRow(624, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(625, -1, P, 24, 24, 27, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(626, -1, P, 18, 18, 21, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(627, -1, R, 14, 14, 17, 999, 20, 230, 1.0f, 0, 32),
    MakeRow(628, -1, R, 0, 2, 5, 6, 30, 180, 0.7f, 10, 258),
    MakeRow(629, -1, P, 2, 4, 7, 8, 30, 180, 0.8f, 12, 258),
    MakeRow(630, -1, P, 4, 6, 9, 999, 30, 180, 1.0f, 20, 260),
    MakeRow(732, -1, P, 11, 11, 14, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(733, -1, P, 13, 13, 16, 999, 30, 90, 0.0f, 4, 1),
    MakeRow(734, -1, P, 1, 2, 6, 999, 30, 45, 0.7f, 25, 257),
    MakeRow(735, -1, P, 2, 2, 8, 999, 60, 180, 0.7f, 30, 257),
    MakeRow(740, -1, P, 1, 2, 5, 6, 20, 90, 0.6f, 6, 1),
    MakeRow(741, -1, P, 2, 3, 6, 7, 20, 90, 0.6f, 8, 1),
    MakeRow(742, -1, P, 2, 3, 6, 7, 20, 90, 0.7f, 10, 1),
    MakeRow(743, -1, P, 2, 4, 7, 8, 22, 90, 0.8f, 12, 2),
    MakeRow(744, -1, P, 3, 5, 8, 10, 22, 90, 0.9f, 14, 2),
    MakeRow(745, -1, P, 8, 10, 13, 999, 25, 180, 1.4f, 20, 260),
    MakeRow(746, -1, P, 1, 2, 5, 6, 20, 90, 0.6f, 6, 1),
    MakeRow(747, -1, P, 2, 4, 7, 8, 20, 90, 0.8f, 10, 2),
    MakeRow(748, -1, P, 8, 10, 13, 999, 25, 180, 1.4f, 20, 260),
    MakeRow(749, -1, P, 29, 29, 32, 999, 50, 45, 999.0f, 10, 32),
    MakeRow(750, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(751, -1, P, 24, 24, 27, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(752, -1, P, 18, 18, 21, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(753, -1, P, 4, 6, 9, 999, 30, 120, 1.2f, 15, 2),
    MakeRow(755, -1, P, 4, 6, 9, 999, 30, 120, 1.2f, 15, 2),
    MakeRow(757, -1, P, 6, 8, 11, 999, 35, 180, 1.5f, 20, 4),
    MakeRow(759, -1, P, 10, 10, 13, 999, 30, 360, 0.5f, 25, 130),
    MakeRow(760, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(763, -1, R, 1, 1, 99, 999, 30, 180, 2.0f, 5, 130),
    MakeRow(765, -1, P, 2, 3, 6, 7, 25, 90, 0.8f, 8, 1),
    MakeRow(766, -1, P, 2, 3, 6, 7, 25, 90, 0.8f, 8, 1),
    MakeRow(767, -1, P, 3, 4, 7, 8, 25, 90, 0.9f, 10, 2),
    MakeRow(768, -1, P, 3, 4, 7, 8, 25, 90, 0.9f, 10, 2),
    MakeRow(769, -1, P, 5, 7, 10, 999, 30, 180, 1.5f, 20, 260),
    MakeRow(770, -1, P, 2, 3, 8, 999, 50, 90, 1.2f, 25, 257),
    MakeRow(773, -1, P, 1, 2, 6, 999, 30, 45, 0.9f, 25, 257),
    MakeRow(774, -1, P, 2, 2, 8, 999, 60, 180, 0.9f, 30, 257),
    MakeRow(775, -1, P, 3, 4, 10, 999, 80, 360, 1.2f, 35, 257),
    MakeRow(887, -1, P, 16, 16, 19, 999, 20, 90, 999.0f, 0, 32),
    MakeRow(888, -1, P, 13, 13, 16, 999, 30, 90, 0.0f, 4, 1),
    MakeRow(889, -1, P, 1, 2, 6, 999, 30, 45, 1.0f, 25, 257),
    MakeRow(890, -1, P, 2, 2, 8, 999, 60, 180, 1.0f, 30, 257),
    MakeRow(900, -1, P, 2, 3, 6, 8, 20, 90, 1.2f, 6, 1),
    MakeRow(901, -1, P, 2, 3, 6, 8, 20, 90, 1.2f, 8, 1),
    MakeRow(902, -1, P, 3, 4, 7, 8, 20, 90, 1.4f, 10, 2),
    MakeRow(903, -1, P, 3, 4, 7, 9, 22, 90, 1.6f, 12, 2),
    MakeRow(904, -1, P, 6, 8, 11, 999, 25, 180, 3.0f, 25, 260),
    MakeRow(905, -1, P, 2, 3, 6, 8, 20, 90, 1.2f, 8, 1),
    MakeRow(906, -1, P, 3, 4, 7, 9, 22, 90, 1.6f, 10, 2),
    MakeRow(907, -1, P, 6, 8, 11, 999, 25, 180, 3.0f, 25, 260),
    MakeRow(908, -1, P, 29, 29, 32, 999, 50, 45, 999.0f, 10, 32),
    MakeRow(909, -1, P, 20, 20, 23, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(910, -1, P, 24, 24, 27, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(911, -1, P, 18, 18, 21, 999, 40, 90, 999.0f, 10, 32),
    MakeRow(912, -1, R, 2, 3, 6, 8, 20, 90, 3.5f, 0, 2),
    MakeRow(-1, -1, R, 10, 10, 13, 999, 20, 45, 999.0f, 0, 0),
};
// clang-format on

static_assert(sizeof kRows / sizeof kRows[0] == AttackTable::kRowCount);

// The two motions whose rows are stored per motion set and have no row under -1. FindMotionRow
// refuses them and FindGrabRow accepts nothing else. FindGrabRow's test names both elements one by
// one, so a third motion here needs a change there as well as rows for sets 0 to 3.
constexpr int32_t kGrabSetMotions[2] = {225, 227};

// Searches for an exact pair and returns the first match, so a later duplicate would never be
// found. A set of -1 is compared as a plain value and is no wildcard: (116, -1) and (116, 4) are
// different rows, and (225, -1) matches nothing.
int32_t IndexWhere(int32_t motion, int32_t set)
{
    // The assertion above ties kRowCount to the array's size, so i stays inside kRows. For (80,
    // -1) the loop passes 77, 78 and 79 and returns 3.
    for (int32_t i = 0; i < AttackTable::kRowCount; ++i)
        if (kRows[i].motion == motion && kRows[i].motionSet == set)
            return i;
    // A miss gives -1, which Row turns into row 0. A caller that must tell a miss from motion 77
    // has to test the index before calling Row.
    return -1;
}

} // namespace

namespace AttackTable {

// The reference points into the constant table, so it stays good for the whole run of the program,
// and there is no null case to test for.
const AttackDataRow& Row(int32_t index)
{
    // An index outside the table reads row 0, the row of motion 77: Row(-1) after a failed lookup
    // gives reach 18 and damage 0.3. That is not the row FallbackRow names.
    return kRows[index >= 0 && index < kRowCount ? index : 0];
}

// Finds the row stored under set -1. For 116 this is the common row, never the one under set 4,
// which SecondCharacter116Row returns.
int32_t FindMotionRow(int32_t motion)
{
    // The table's last row is stored under motion -1. Without this test, a caller passing -1 for
    // no motion would be handed that row, which is meant to be reached through CarryingRow.
    if (motion < 0)
        return -1;
    // 225 and 227 have no row under -1, so the search would miss them too. Refusing them here
    // saves the scan and keeps the answer at -1 even if such a row were added.
    for (int32_t grab : kGrabSetMotions)
        if (motion == grab)
            return -1;
    // A number without a row, such as 93 or 228, is compared with the whole table and gives -1.
    return IndexWhere(motion, -1);
}

// The motion passed is the set-0 number whatever the set, because the rows of sets 1 to 3 are
// stored under that same number. FindGrabRow(225, 2) gives index 32, the row that starts at frame
// 14, where set 0 starts at 12.
int32_t FindGrabRow(int32_t setZeroMotion, int32_t motionSet)
{
    // Other motions are refused even where the table has the pair asked for: (116, 4) gives -1
    // here. The set is checked too, so a set of -1 or 4 never reaches the search.
    if ((setZeroMotion != kGrabSetMotions[0] && setZeroMotion != kGrabSetMotions[1]) || motionSet < 0 || motionSet > 3)
        return -1;
    // Past the test the search finds a row, since all eight pairs of 225 or 227 with sets 0 to 3
    // are in the table.
    return IndexWhere(setZeroMotion, motionSet);
}

// No other lookup here returns this row, as FindMotionRow asks for set -1 and FindGrabRow for
// other motions. It runs from frame 11 to 14 with a 90 degree arc, where the common row of 116
// runs from 15 to 20 with 45.
int32_t SecondCharacter116Row()
{
    // The table never changes, so the search runs on the first call and its index, 22, is kept.
    // The language runs this initialisation once even if several threads make the first call
    // together.
    static const int32_t row = IndexWhere(116, 4);
    return row;
}

// Returns the row stored under motion -1 and set -1. FindMotionRow refuses negative motions, so a
// lookup by motion number cannot end up here by accident.
int32_t CarryingRow()
{
    // This is the last row, so the search passes over the entire table once before the index is
    // kept. Another row with the same pair placed ahead of it would be returned in its place.
    static const int32_t row = IndexWhere(-1, -1);
    return row;
}

// The row of motion 229: reach 20, 90 degrees, damage 0.7 and knock 8. None of the lookups above
// turns to it by itself; they return -1, and the choice to use this row is left to the caller.
int32_t FallbackRow()
{
    // Found by its motion number and not by a fixed index, so rows can be added or moved without a
    // change here; at present it is 38. If the row of 229 were removed, this would be -1 and Row
    // would answer with motion 77.
    static const int32_t row = IndexWhere(229, -1);
    return row;
}

} // namespace AttackTable
