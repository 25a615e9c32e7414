/*
 * Holds the command names expected by the tests as constant text, one entry per topic, plus the
 * number of names those texts must split into. A reader walks the array, splits each names string
 * at whitespace and tallies every name. ScriptCommandTableTest.cpp does this and compares the
 * tally with the rows of ScriptCommandTable() in both directions: a row whose name is missing here
 * fails, and so does a name here that has no row. Nothing here is generated from the registered
 * table, so adding, renaming or removing a command means changing the table and these lists
 * together.
 */
#pragma once
// Every host command name the game's scripts may call, by topic, in the game's table order (a name listed
// twice is declared twice). The scripts call commands by name: a row registered under any other name is
// unreachable from them.
#include <cstddef>

// One topic's share of the list: two pointers to string literals, which live for the whole
// program, so an entry owns nothing and needs no clean-up. The test builds a std::istringstream
// from names without checking for null, so a new entry must supply a string there. The comparison
// runs over all entries together and ignores where a name stands. Moving a name from one topic to
// another therefore changes no result, while putting the same name into two topics counts as two
// declarations and calls for two rows.
struct ScriptCommandTopicNames {
    // A short label for the group, such as "event" or "pc". The name check reads only the other
    // field and reports a mismatch by command name, so a label can be reworded without changing
    // which rows are accepted.
    const char* topic;
    // The compiler joins adjacent literals with nothing between them, so each piece but a topic's
    // last must end in a space. Without the space after the first LoadEvent the text would read
    // LoadEventGetEventLimitTime, one unknown name in place of two, and the total would drop from
    // 558 to 557. Splitting with operator>> skips runs of whitespace, so a doubled or trailing
    // space adds no name. The names are compared as std::string, so letter case matters:
    // ReSetEventBit and ResetEventBit would be two different names.
    const char* names; // separated by single spaces
};

// Being inline, the array can be included by several source files and still be one object. Two
// names occur twice, LoadEvent in the event topic and SetPcCatchModeDisEnable in the pc topic, and
// both occurrences must stay: the test wants exactly as many rows for a name as it is declared
// here, so with one LoadEvent removed its two rows would be held against a count of 1. Some names
// are the beginning of others, as SetStage is of SetStage2 and SetStage2BgmPause, so search for
// whole words when editing. The order of entries and names does not affect the tallies.
inline constexpr ScriptCommandTopicNames kScriptCommandNames[] = {
    {"event",
     "SetEventStandby BlackFadeOut BlackFadeIn IsBlackFade StartEvent DeleteEvent IsLoadEvent LoadEvent "
     "GetEventLimitTime SetEventLimitTime IsEventTime GetEventTime ResetEventTime LoadEvent CheckEventBit "
     "ReSetEventBit SetEventBit IsFadeIn IsFadeInWait IsFadeOut FadeIn FadeInParam FadeOut FadeOutKyousei "
     "FadeOutParam FadeOutParamKyousei SetPause SetBattlePause SetPcPause ZakoAiEventRunMode"},
    {"eventarea",
     "StageSetEventAreaCircleReload StageSetEventAreaCircle StageSetEventAreaCircleDir "
     "StageSetEventAreaCircleMakerType StageSetEventAreaCircleMakerTypeSignboard "
     "StageSetEventAreaCircleDirMakerType StageSetEventAreaCircleDirMakerTypeHold "
     "StageSetEventAreaCircleDirNoneMakerType StageSetEventAreaCircleDirNoneMakerTypeHold "
     "StageSetEventAreaCirclePcPos StageSetEventAreaCirclePcPosOpenDoor StageSetEventAreaCirclePcPosMove "
     "StageSetEventAreaCircleSleep StageSetEventAreaCircleSleepMessage StageSetEventAreaCircleWakeUp "
     "StageSetEventAreaCircleWakeUpForPcOperateOff DeleteEventAreaCircle "
     "StageSetEventAreaCircleSetEveCornVisible IsStageSetEventAreaCircleWakeUp "
     "IsStageSetEventAreaCircleWakeUpEnd"},
    {"misc",
     "GetOffSetPos IsAlive SetCollisionEnable GetRandom PadRepRemote PadEdgeRemote DebugScreenPrint WaitVsync "
     "VecDistance SetFlashATMicon ExtraSetVisible SetDownAttackDisEnable SetProgDebugBreakPoint"},
    {"pc",
     "SetPcPosRotOnly GetPcRot SetPcOperatesm IsPcDistance SetPCVisible ClearDarkSideMode SetPosRotforPC "
     "GetGetGoldNum CheckDarkSideMode GetPcPos SetPcOperate ReleaseAllItem GetItem CheckItem SetBattou "
     "SetElectroShockWalk SetHugWalk GetPcRotY SetAlwaysEmptyBattery SetPcPosRot RequestPcPosRot GetMoney "
     "IncMoney SetMoney SetPcMotion SetPcMotionParam SetPcMotionBgResource SetPcMotionParamBgResource "
     "ClearPcMotion IsPcPlayMotion SetSkillCatch SetCosChangeTimingForSM SetModelPcAttach SetModelPcDetach "
     "PcDefaultWeaponAttach SetPcThrowModeOnly SetPcSlashModeOnly SetPcCatchModeDisEnable "
     "SetPcCatchModeDisEnable GetWepKind GetCurrentWeaponBattery GetCurrentMaxWeaponBattery "
     "SetCurrentWeaponBattery GetPcSwingCount ClearPcSwingCount CheckTameDamageClear SetPcDefaultCloth "
     "IsCompleteItem SetPcHp GetPcHp mGetWiryStart SetPuppetMode SetUseWeaponEffect CheckBattryCharge "
     "CheckGuardMotion CheckEscape CheckSideStep CheckDamageMotion CheckTsubazeriai CheckTodomePrepareMode "
     "ClearTodomePrepareMode CheckThrowPrepareMode CheckThrowAttack CheckThrowInputResult "
     "SetPcFightTameDisEnable SetPcSlashTameDisEnable SetPcTsubaDisEnable SetMoneyFarTooLittle "
     "CheckTsubaAttack CheckSuccessInputFinish GetSlowMotionTick CheckFinishAttack SetCantChargeBattery "
     "SetDontSubBattery SetAutoSubBatteryDisEnable SetJustGuardDisEnable SetDashAtkDisEnable "
     "SetJustEscapeDisEnable ChangePc GetPcKind TestChangePcEnd TestBattouButton SetThroughTobidogu2Pc "
     "SetPcPosRotToPlayMotionOpenDoor IsSetPcPosRotToPlayMotionOpenDoor SetPcPosRotToWalkStart "
     "SetPcPosRotToWalkStop SetNoDorvinMode"},
    {"bike",
     "GetBikeSpeed SetBikePosRot SetBikeSight SetBikeMotionBgResource StoreBikePosition RideBike SetBikeStop "
     "SetBikeAttackMode SetBikeBattle SetCantCallBikeFlag SetCantRideOnBikeFlag SetCantGetOffBikeFlag "
     "SetLostBikeFlag AllBikeAndPcClear ForceLanding"},
    {"npc",
     "WaitNpcDead SetNpcHp SetNpcDeadCounter NpcDelete ResetNpcDeadCounter GetNpcDeadCounter NpcAttackFlag "
     "AllNpcRelease SetNpcPosRot SetNpcInitDat SetNpcInitDatNoCollision SetNpcInitDat2 SetNpcInitDat3 "
     "SetNpcInitDat4 SetNpcInitDat5 SetNpcInitDat6 SetNpcInitDat7 SetNpcInitDatForSM03 SetNpcInitTuto "
     "SetNpcInitTutoDown NpcPlayMotion IsNpcPlayMotion NpcRslRead IsNpcRslRead SetModelNpcAttach "
     "SetModelNpcDetach AllClearNpcData SetCityNpcVisible"},
    {"zako",
     "SetZakoNpcOperate CheckExistEnemy CheckDamageEnemy CheckTameDamageEnemy CheckEnemyLockOn "
     "AllSearchPiyoZako AllEnemyDie ZakoAiKyouseiUpGuard SetIkasamaThrowDownCount SetKyouseiGuardOnly "
     "ZakoAiKyouseiDownGuard ZakoAiKyouseiRash SetIkasamaTsubazeriai SetZakoWayPointGoal "
     "ReleaseWaitOrderIdleZako CreateZakoPopCar AddZakoCarWayPoint SetDepartureZakoPopCar "
     "IsReachGoalZakoPopCar GetOffZakoFromCar SetCarAttackFlag SetCarSpeed SetZakoLeadPcWayPointMove "
     "AddZakoWayPointAfterPop SetZakoJumpOffPos AddRequestCmnObj2AttackPopCmnObjZako SetPopZakoSyncCmnOBj "
     "StartAttackPopCmnObjZako ReleaseAllEnemy PauseAllEnemy"},
    {"cmnobj",
     "SetObj095 SetDamageCmnObjByRot SetCmnObjInitDat SetBreakCmnObjGround SetCmnObjEnableLockOn "
     "SetCmnObjEnableAttack GetCmnObjSwitchFlag SetCmnObjPopType"},
    {"model",
     "IsModelMotionRunState SetModelMotion SetModelMotionBgResource SetModelNodeMotion "
     "SetModelNodeMotionBgResource SetModelRot SetModelPos SetModelAlpha SetModel SetModelBgResource "
     "AttachBgMotion PlayMotion IsPlayMotion SetModelVisible SetModelNodeVisible"},
    {"camera",
     "PCCameraInit ResetMotionCamera StopEventAreaCircleCamera SetCameraStay EndCameraMotion "
     "SetCameraCollision IsCameraMotion SetCameraPosition SetCameraRotation GetCameraYAxisRotation "
     "GetCameraOirRotation SetCameraMotion Move2CameraLinearSkip SetBattleCameraAngle Move2CameraSetAngle "
     "StageSetEventAreaCircleWakeUpNoCamera StageSetEventAreaCircleCamPos StageSetEventAreaCircleCamPosHold "
     "DeleteEventCamera SetEventCamera SetEventCamera2 SetEventCamera3 ExitEventCamera2 "
     "SetEventGmfCameraEyeMove SetEventGmfCameraTgtMove ExitEventGmfCamera StartCountDownCamera SetAspectRate "
     "StoreProjection ReStoreProjection SetFov GetFov SetEFL_BusCamera InitCamera InitCamera2 "
     "RequestDeathOutOfCameraAllFightingZako SetMiniDemoCameraValid SetMiniDemoEndPauseFadeNoCamera "
     "InitOrwenCam SetCameraNoChangeMode SetMiniDemoAfterCameraStay SetCameraAutoReturnDisEnable "
     "SetCameraChangeMode SetCameraVisible SetNoAspectChange RequestDeleteZakoCarOutOfCamera"},
    {"stage",
     "SetStageSoundVolume AreaAllRelease SetStageMotionLoop CheckRegion SetStageMotion SetCharLightEnable "
     "SetAmbLightEnable RefreshStageDrawLight SetLightEnable GetStage CreateStageNodeDrawEffect "
     "CreateStageNodeModelNodeDrawEffect SetStageNodeModelVisible SetStageNodeVisible SetStage2 SetStage3 "
     "StartBossInfoSetStage SetStageParam SetStage2BgmPause SetStage2BgmPause2 SetStage "
     "StartNpcMessFromStageResource StartTelopMessageFromStageResource StartSysMessageFromStageResource "
     "StartSysMessageFromStageResourceGood StartSysMessageFromStageResourceSP StageIsLoad "
     "DeleteSubMissionStageSet DeleteSubMissionStageSetPcPosStore IsDeleteSubMissionStageSet SetStgNodeVisible "
     "SetStgAreaNodeVisible SetFog2 SetFogColor SetFog SetShadowColor SetScreenColor SetShadowDepth "
     "IsPcStageSetUp IsPcStageTerm SetLoadingWallType RegistSyncAppearStgCmnObj2Zako ClearStageSetCmnObj "
     "PlayStgCmnObjMotion SetNoizeFilterParam MoveStageModelNode MoveStageCmnObj "
     "TestChangeStageFromLoadProcess SetStageSetCmnObjDropItem InSkyMap OutSkyMap IsSkyMapEnter IsSkyMapEnd"},
    {"minidemo",
     "GetMiniDemoNowSec SetMiniDemoDelayPcPos SetMiniDemoInBossWait IsMiniDemoStart IsMiniDemoEndPause "
     "SetMiniDemoEndPause MiniDemoStop StartMiniDemoStageChange SetMiniDemoKelEndRotation "
     "SetMiniDemoKelEndPosition SetMiniDemoKelEndTarget IsMiniDemoEnd IsMiniDemoClassDelete IsMiniDemoEnd2 "
     "StartMiniDemo StartMiniDemoNoOverLapEnd StartMiniDemo2 StartMiniDemo3 StartPauseMiniDemo "
     "StartPauseMiniDemoNoOverLapEnd ResumeMiniDemo IsResumeMiniDemo MiniDemoSkipDisable MiniDemoPause "
     "StartMiniDemoPcOperateOff StartMiniDemoBossResultSetStage2 SetMiniDemoEndPauseFade"},
    {"demo",
     "IsDemoEnd StartDemo StartDemoParam StartBossInfoDemoSetStage CallDemoBattou TestPauseCallDemoBattou "
     "IsCallDemoBattou ResumeCallDemoBattou CallDemoNoutou IsCallDemoNoutou CancelBattouNoutouDemo "
     "StartDemoSetStage2 StartDemoBossResultSetStage2 StartDemoParamSetStage2 "
     "StartDemoBossResultParamSetStage2 StartDemoScenarioChange StartDemoMotelInSetStage "
     "StartDemoMotelFaxSetStage StartStaffRoll2 StartDemoScenarioChange2 PlayOpenDoorDemo "
     "StartDemoToDemoSetStage StartDemoToDemoToDemoSetStage StartDemoToDemoToDemoScenarioChange CallStaffRoll "
     "TestStaffRoll PlayMovie"},
    {"sound",
     "SetGayaVolume SetIconFlashNoSe SoundStop SoundPlay3D SoundPlayPre SoundPlayPrePlay IsSoundPlayPre "
     "SoundPlay BgmPlay BgmStop BgmRequestVolume IsBgmRequestVolume BgmPause BgmResume SoundPlayGaya "
     "SoundStopGaya SoundSetVolume SoundGetVolume SoundPause SoundPauseResume StopBikeBGM BikeMuteSe "
     "BikeResumeSe SetSoundFxSend SetSoundFx0ChSend SetSoundFx1ChSend SMBgmPlay mSetBgmNo4Load"},
    {"ui",
     "VisibleMiniMap SetIconFlash StopIconFlash SetIconFlashWithoutMap CreateNodeDrawEffect "
     "EndCountDownProcess IsEndCountDownProcess StartCountDownProcess IsStartCountDownProcess RankingUpProcess "
     "IsRankingUpProcess DispCountTime CloseCountTime PauseCountTime SetVisiblePcStatus IsMessageEnd "
     "StartMessage StartMessageFromSubMissionResource IsSysMessageEnd GetSysMessageAnswer StartSysMessage "
     "StartSysMessageSP TermTelop StartSysMessageFromSubMissionResource TutorialSysMessageWait "
     "TutorialSysMessageActive IsTutorialEnd SetDrawFrontOf2D BattleIconTodomeWait CreateHsScript "
     "DeleteHsScript HsScriptInitSpriteSet HsScriptTermSpriteSet HsScriptDrawSprite SetTargetIcon "
     "SetCheckPoint DrawCheckPointEffect CreateLetterProcess CreateMaskedLetterProcess IsLetterProcess "
     "SetMapIcon ClearMapIcon ChangeMiniMap SetDispStatusDisEnable TestPcStatusRetryMessage "
     "SetLoadingMarkVisible SetInGameMenuDisEnable SetEffectStatusVisible ResetDebuNekoMenuSelectFlag "
     "TestWeaponChangeShow SetWeaponChangeShow IsWeaponChangeShow"},
    {"submission",
     "TestSubMissionAccept SubMissionAccept SetSMPopTime ResetSMRunFlag IsLoadSubMission LoadSubMission "
     "StartSubMission IsSetupSubMission IsOpenEmploy IsInGame IsActiveGame SubMissionResultParam "
     "IsSubMissionResult SubMissionResultEnd IsSubMissionResultEnd IsOpenShop CallShop RunSubMission "
     "IsRunSubMission SetSprinkler SetLandBom SubMissionNPCDelete SetExtinguisher ResetFireMan "
     "SetZakoNpcMotionProcessDisEnable MissionDelete MissionSet LoadSubMissionRequest GetSubMissionID "
     "DeleteSubMission GetMainScenarioOfferMoney SetBikeJumpForSubMission GetSubMissionResult "
     "IsSubMissionCancel SetMainScenarioID GetMainScenarioID SetBanSlotCry SetBanSlotBel SetBanSlotBar "
     "SetBanSlot777 StartShooting AcceptSubMission SetActiveNumSubMission SetEventBitAllGameClear "
     "GetEventBitAllGameClear TestFaxStartScene ClearScenarioPlayTimeForScript SetUpLastBattleEquip "
     "IsSetUpLastBattleEquip SetAlertSTG0602 SetTimeAttackSTG0602 SetSubMission SubMissionProcessing "
     "CallSaveProcess CallSaveEndProcess TestSaveProcessEnd TestSaveProcessStart TestSaveProcessReadyEnd "
     "ResumeEndProcess TestDeathMatch StartDeathMatchTime TestDeathMatchStart StopDeathMatchTime "
     "SetDeathMatchEndRequest AddEquipItem2Locker CheckHaveEquipment SetEquipItem ControlDispWestWeapons "
     "GetGameLevel StartSideMission IsSideMissionRun SetPcPosRotToWalkFrameProcess RequestLastSave "
     "SetRevengeMissionAllEnmNum GetRevengeMissionZakoKillCounter ResetRevengeMissionZakoKillCounter "
     "IsEndRevengeMissionLastKillPerform SetRevengeMissionResult"},
};

// Counts every listed name, repeats included: 556 different names plus the second LoadEvent and
// the second SetPcCatchModeDisEnable make 558. The number is written by hand and not computed from
// the array, so the test can notice a name lost through a missing space or a careless edit. Adding
// a command with a new name raises it to 559. The same change is then needed in
// ScriptCommandTableTest.cpp, which repeats 558 as the row total, 556 as the number of different
// names in two tests, and splits the rows by result type.
inline constexpr size_t kScriptCommandNameCount = 558;
