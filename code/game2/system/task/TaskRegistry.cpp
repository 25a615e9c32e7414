/*
 * Holds the one table that gives a task class its draw order, its update group and its hooks for
 * loading and creation, together with the loader pair used by classes that have nothing to load. A
 * class is known by its position here, so inserting, removing or moving a record gives every index
 * after it another meaning, and the indices named in the header must move with it. The names can't
 * serve as keys: "Smoke" stands at 18 and 133, and "JobMission" at 4 and 73, with different
 * settings. New classes therefore go just before the terminator, with kTaskClassCount raised to
 * match.
 */
#include "game2/system/task/TaskRegistry.h"

#include "game2/system/flow/YbGameTask.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/BlackPlane.h"

// In the table as written a record has both loaders or neither, and a replacement should keep to
// that: the request starts the work and the poll tells when it has ended. Many records share this
// function, which takes no argument and so can't tell which class it is called for. It keeps no
// state either, so one class's call leaves nothing behind for the next. A class with real loading
// needs functions of its own in its record, as BlackPlane has at index 8, and they must be in
// place before the class-loader walk reaches that index.
bool LoadNothingRequest()
{
    // The value is here because the TaskLoadRequest type asks for a bool; the walk drops it.
    // Returning false would neither stop the walk nor bring a second call, so a loader that
    // replaces this one can't report a failure or a delay through its request. It has to remember
    // the condition itself and let its poll answer for it.
    return true;
}

// The poll decides when the walk may leave a record, and since the walk goes in index order, a
// slow class holds back all the classes after it. A poll put here instead should look at the
// progress of its load and return, as it will be called again. The table's end is a separate
// matter: only the last record has a null name, while category 0 and null hooks also occur in real
// records such as 6, so a loop looking for the end should test the name or count to
// kTaskClassCount.
bool LoadNothingPoll()
{
    // True on the first call gives such a class exactly one request and one poll. At index 9, for
    // example, the request is called, this poll answers true, and the walk is free to go on to
    // index 10. With false here the walk would stay at index 9, the first record that uses the
    // pair, and no later class would get its loaders called. Because the answer doesn't depend on
    // the request having run, the pair has no order of its own to keep; real loaders that replace
    // it usually do.
    return true;
}

// {category, name, draw priority, second draw priority, update group, load request, load poll, create}.
// Most world effects draw at 96 and update in group 128, or in group 130 after the game's own tasks; screen
// tasks draw late (188 to 253). The loaders of classes 8 to 40, 42, 48 to 53, 55, 57 to 70, 111, 113, 133,
// 152 and 155 take their classes' global-archive resources in at start-up.
TaskClassInfo TaskRegistry[kTaskRegistryRecords] = {
    {1, "TTest", 192, -1, 128, nullptr, nullptr, nullptr}, // 0
    {1, "RTest", 64, -1, 128, nullptr, nullptr, nullptr}, // 1
    {1, "HTest", 192, -1, 128, nullptr, nullptr, nullptr}, // 2
    {1, "FTest", 192, -1, 128, nullptr, nullptr, nullptr}, // 3
    {1, "JobMission", 192, -1, 128, nullptr, nullptr, nullptr}, // 4
    {1, "EffectEdit", 192, -1, 128, nullptr, nullptr, nullptr}, // 5
    {0, "BaseSetup", 192, -1, 128, nullptr, nullptr, nullptr}, // 6
    {2, "MAIN", 64, -1, 128, nullptr, nullptr, CreateYbGameTask}, // 7
    {3, "BlackPlane", 222, -1, 130, BlackPlane::LoadRequest, BlackPlane::LoadPoll, CreateBlackPlane}, // 8
    {3, "SwordLaser", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 9
    {3, "SlhTrack", 96, -1, 129, LoadNothingRequest, LoadNothingPoll, nullptr}, // 10
    {3, "PointSpark", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 11
    {3, "CloseCloset", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 12
    {3, "Flip", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 13
    {3, "HitLight", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 14
    {3, "WaveBlow", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 15
    {3, "Explosion", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 16
    {3, "GunTrack", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 17
    {3, "Smoke", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 18
    {3, "SpeedBlur", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 19
    {3, "DriftMark", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 20
    {3, "ConcentLine", 193, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 21
    {3, "Pop", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 22
    {3, "Muzzle", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 23
    {3, "Gun", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 24
    {3, "Flash", 253, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 25
    {3, "MetalElect", 95, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 26
    {3, "VacuumWave", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 27
    {3, "KeepSmoke", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 28
    {3, "FixFire", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 29
    {3, "Accumulate", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 30
    {3, "NoGuard", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 31
    {3, "DizzyStar", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 32
    {3, "FinishBlow", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 33
    {3, "Question", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 34
    {3, "PowerFlash", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 35
    {3, "SimpleObj2", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 36
    {3, "SimpleObj3", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 37
    {3, "BloodSplash", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 38
    {3, "ScreenStatus", 200, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 39
    {3, "BattleIcon", 193, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 40
    {3, "EffectShutter", 193, -1, 130, nullptr, nullptr, nullptr}, // 41
    {3, "InGameMenu", 237, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 42
    {1, "MotionSEEdit", 193, -1, 130, nullptr, nullptr, nullptr}, // 43
    {0, "ScriptTask", 206, -1, 128, nullptr, nullptr, nullptr}, // 44
    {0, "MenuTask", 205, -1, 127, nullptr, nullptr, nullptr}, // 45
    {3, "MissionResult", 211, -1, 130, nullptr, nullptr, nullptr}, // 46
    {0, "DEMO", 32, -1, 129, nullptr, nullptr, nullptr}, // 47
    {0, "NowLoading", 212, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 48
    {0, "NowLoading2", 212, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 49
    {3, "Money", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 50
    {3, "SysMessage", 207, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 51
    {3, "SysTelop", 213, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 52
    {3, "Talk", 207, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 53
    {0, "MainMissionFax", 212, -1, 130, nullptr, nullptr, nullptr}, // 54
    {0, "KeyGuide", 201, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 55
    {1, "StageSEEdit", 193, -1, 130, nullptr, nullptr, nullptr}, // 56
    {3, "EffectFade", 205, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 57
    {3, "EfDemo2D", 188, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 58
    {3, "hPerticle", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 59
    {3, "ModelFire", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 60
    {3, "NodeDraw", 99, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 61
    {3, "DeadBom", 97, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 62
    {3, "BomDead", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 63
    {3, "Monokuro", 221, -1, 64, LoadNothingRequest, LoadNothingPoll, nullptr}, // 64
    {3, "EnemyDamage", 192, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 65
    {3, "LockOn2", 192, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 66
    {3, "DemoKelSword", 64, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 67
    {3, "DanmenFlash", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 68
    {3, "CutMark", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 69
    {3, "SearchLight", 96, -1, 130, LoadNothingRequest, LoadNothingPoll, nullptr}, // 70
    {0, "Snow", 96, -1, 128, nullptr, nullptr, nullptr}, // 71
    {0, "SpreadFire", 96, -1, 128, nullptr, nullptr, nullptr}, // 72
    {0, "JobMission", 217, -1, 130, nullptr, nullptr, nullptr}, // 73
    {0, "DestBuster", 96, -1, 128, nullptr, nullptr, nullptr}, // 74
    {0, "DestBeam", 96, -1, 128, nullptr, nullptr, nullptr}, // 75
    {0, "DestCanon", 96, -1, 128, nullptr, nullptr, nullptr}, // 76
    {0, "DestSpark", 96, -1, 128, nullptr, nullptr, nullptr}, // 77
    {0, "DestMunt", 96, -1, 128, nullptr, nullptr, nullptr}, // 78
    {0, "DestRevive", 96, -1, 128, nullptr, nullptr, nullptr}, // 79
    {0, "EyeBlur", 96, -1, 128, nullptr, nullptr, nullptr}, // 80
    {0, "FlameRadi", 96, -1, 128, nullptr, nullptr, nullptr}, // 81
    {0, "FlameBottle", 96, -1, 128, nullptr, nullptr, nullptr}, // 82
    {0, "HitSlash", 96, -1, 128, nullptr, nullptr, nullptr}, // 83
    {0, "HitSpark", 96, -1, 128, nullptr, nullptr, nullptr}, // 84
    {0, "PoisonEye", 96, -1, 128, nullptr, nullptr, nullptr}, // 85
    {0, "PoisonFog", 96, -1, 128, nullptr, nullptr, nullptr}, // 86
    {0, "Roar", 96, -1, 128, nullptr, nullptr, nullptr}, // 87
    {0, "Vomit", 96, -1, 128, nullptr, nullptr, nullptr}, // 88
    {0, "VomitSneke", 96, -1, 128, nullptr, nullptr, nullptr}, // 89
    {0, "FinishSlash", 96, -1, 128, nullptr, nullptr, nullptr}, // 90
    {0, "SpaceSlash", 191, -1, 128, nullptr, nullptr, nullptr}, // 91
    {0, "HitRing", 191, -1, 128, nullptr, nullptr, nullptr}, // 92
    {0, "SoapBubble", 191, -1, 128, nullptr, nullptr, nullptr}, // 93
    {0, "QEFkTask", 192, -1, 130, nullptr, nullptr, nullptr}, // 94
    {0, "SniperBullet", 96, -1, 128, nullptr, nullptr, nullptr}, // 95
    {0, "LaserSight", 96, -1, 128, nullptr, nullptr, nullptr}, // 96
    {0, "BeamDragon", 96, -1, 128, nullptr, nullptr, nullptr}, // 97
    {0, "BKTame", 96, -1, 128, nullptr, nullptr, nullptr}, // 98
    {0, "GenBeam", 96, -1, 128, nullptr, nullptr, nullptr}, // 99
    {0, "PizzaBat", 96, -1, 128, nullptr, nullptr, nullptr}, // 100
    {0, "BatBreak", 96, -1, 128, nullptr, nullptr, nullptr}, // 101
    {0, "ShockWave", 96, -1, 128, nullptr, nullptr, nullptr}, // 102
    {0, "CeilingDust", 96, -1, 128, nullptr, nullptr, nullptr}, // 103
    {0, "FannnelBeam", 96, -1, 128, nullptr, nullptr, nullptr}, // 104
    {0, "Breath", 96, -1, 128, nullptr, nullptr, nullptr}, // 105
    {0, "Stab", 96, -1, 128, nullptr, nullptr, nullptr}, // 106
    {0, "DashDust", 96, -1, 128, nullptr, nullptr, nullptr}, // 107
    {0, "SonicWave", 189, -1, 189, nullptr, nullptr, nullptr}, // 108
    {0, "GYNMissile", 96, -1, 128, nullptr, nullptr, nullptr}, // 109
    {0, "AfterImage", 96, -1, 128, nullptr, nullptr, nullptr}, // 110
    {3, "SlashGuard", 189, -1, 189, LoadNothingRequest, LoadNothingPoll, nullptr}, // 111
    {0, "BlowDamage", 96, -1, 128, nullptr, nullptr, nullptr}, // 112
    {3, "SlashHit", 96, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 113
    {0, "Distortion", 189, -1, 189, nullptr, nullptr, nullptr}, // 114
    {0, "GeneralBullet", 96, -1, 128, nullptr, nullptr, nullptr}, // 115
    {0, "ModelBeam", 96, -1, 128, nullptr, nullptr, nullptr}, // 116
    {0, "BoneElect", 96, -1, 128, nullptr, nullptr, nullptr}, // 117
    {0, "Ripple", 96, -1, 128, nullptr, nullptr, nullptr}, // 118
    {0, "MoeMissile", 96, -1, 128, nullptr, nullptr, nullptr}, // 119
    {0, "Bloom", 191, -1, 128, nullptr, nullptr, CreateBloom}, // 120
    {0, "Mono", 192, -1, 128, nullptr, nullptr, nullptr}, // 121
    {0, "SkyMenu", 192, -1, 128, nullptr, nullptr, nullptr}, // 122
    {0, "CutIn", 191, -1, 128, nullptr, nullptr, nullptr}, // 123
    {0, "DBeamSowrd", 96, -1, 128, nullptr, nullptr, nullptr}, // 124
    {0, "FilmNoise", 192, -1, 128, nullptr, nullptr, nullptr}, // 125
    {0, "BossDead", 192, -1, 128, nullptr, nullptr, nullptr}, // 126
    {0, "Plasma", 64, -1, 128, nullptr, nullptr, nullptr}, // 127
    {0, "DeadString", 31, -1, 128, nullptr, nullptr, nullptr}, // 128
    {0, "RoboInter", 192, -1, 128, nullptr, nullptr, nullptr}, // 129
    {0, "TubaInter", 192, -1, 128, nullptr, nullptr, nullptr}, // 130
    {0, "ScorpInter", 192, -1, 128, nullptr, nullptr, nullptr}, // 131
    {0, "SlSmke", 96, -1, 128, nullptr, nullptr, nullptr}, // 132
    {0, "Smoke", 96, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 133
    {0, "Strawberry", 96, -1, 128, nullptr, nullptr, nullptr}, // 134
    {0, "SevenExp", 96, -1, 128, nullptr, nullptr, nullptr}, // 135
    {0, "Bom", 96, -1, 128, nullptr, nullptr, nullptr}, // 136
    {0, "LineSpark", 96, -1, 128, nullptr, nullptr, nullptr}, // 137
    {0, "Screw", 96, -1, 128, nullptr, nullptr, nullptr}, // 138
    {0, "Subtitles", 192, -1, 128, nullptr, nullptr, nullptr}, // 139
    {0, "SideMiMn", 128, -1, 128, nullptr, nullptr, nullptr}, // 140
    {0, "CEWPaperBull", 96, -1, 128, nullptr, nullptr, nullptr}, // 141
    {0, "CEWCoinBull", 96, -1, 128, nullptr, nullptr, nullptr}, // 142
    {0, "AstSolYellow", 96, -1, 128, nullptr, nullptr, nullptr}, // 143
    {0, "AstSolBlue", 96, -1, 128, nullptr, nullptr, nullptr}, // 144
    {0, "AstStoneAtk", 96, -1, 128, nullptr, nullptr, nullptr}, // 145
    {0, "AstTeleport", 189, -1, 189, nullptr, nullptr, nullptr}, // 146
    {0, "BeamDistortion", 189, -1, 189, nullptr, nullptr, nullptr}, // 147
    {0, "RktThroughBeam", 96, -1, 128, nullptr, nullptr, nullptr}, // 148
    {1, "BrennTest", 192, -1, 128, nullptr, nullptr, nullptr}, // 149
    {3, "GSysMes", 212, -1, 128, nullptr, nullptr, CreateGSysMes}, // 150
    {0, "BwGmOv", 192, -1, 128, nullptr, nullptr, nullptr}, // 151
    {3, "EffectPaperMoney", 96, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 152
    {0, "QeStageNodeAnimTask", 192, -1, 128, nullptr, nullptr, nullptr}, // 153
    {0, "BwTitle", 192, -1, 128, nullptr, nullptr, nullptr}, // 154
    {3, "SlhSpl", 96, -1, 128, LoadNothingRequest, LoadNothingPoll, nullptr}, // 155
    {0, "BwRankUp", 192, -1, 128, nullptr, nullptr, nullptr}, // 156
    {0, "BwDeathMatch", 192, -1, 128, nullptr, nullptr, nullptr}, // 157
    {1, "ZidirorUdave", 64, -1, 128, nullptr, nullptr, nullptr}, // 158
    {0, "BwStaffRoll", 193, -1, 128, nullptr, nullptr, nullptr}, // 159
    {0, "EffectKnife", 96, -1, 128, nullptr, nullptr, nullptr}, // 160
    {3, "BwTutorialMes", 202, -1, 128, nullptr, nullptr, nullptr}, // 161
    {3, "EffectGmfEf", 96, -1, 128, nullptr, nullptr, nullptr}, // 162
    {3, "BwDifficulty", 192, -1, 128, nullptr, nullptr, nullptr}, // 163
    {3, "BwFirstTitle", 192, -1, 128, nullptr, nullptr, nullptr}, // 164
    // The developer menu's owner: a class of its own, apart from the test tasks' classes.
    {1, "DebugMenu", 192, -1, 128, nullptr, nullptr, nullptr}, // 165
    {0, nullptr, 0, 0, 0, nullptr, nullptr, nullptr},
};
