/*
 * Runs the save and load menu as a step machine: pointer and pad input move a slot cursor or
 * answer a yes/no question, and SaveMenuStep decides what slides, rolls or fades. BeginFrame comes
 * before Update in a frame, because it clears the click flags and lets the pointer buttons set
 * them or change the step; Update then acts on that step by mode. Pad and pointer share the
 * answer, the bar counter and the step. Results leave through SaveOutcome, the save mode and calls
 * on the owning QeSave.
 */
#include "game2/save/SaveMenu.h"

#include "engine/app/Language.h"
#include "engine/input/ActionValues.h"
#include "game2/model/Model.h"
#include "game2/save/QeSave.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

// BeginFrame rewrites this each time it runs, so a value set elsewhere lasts only until then.
uint32_t SaveMenuTextColour = 0xFFFFFFFFu;

namespace {

constexpr int32_t kMenuModeStart = 1;
// BeginFrame tests modes 4 to 6 as one range, so these three have to stay consecutive.
constexpr int32_t kMenuModeLoad = 4;
constexpr int32_t kMenuModeSaveMenu = 5;
constexpr int32_t kMenuModeSave = 6;

constexpr int32_t kKindSaveMenu = 2;
constexpr int32_t kKindLoad = 3;
constexpr int32_t kKindHeaderWriteBack = 4;

// Pad entries the menu reads.
constexpr int32_t kPadChooseYes = 4;
constexpr int32_t kPadChooseNo = 5;
constexpr int32_t kPadListDown = 6;
constexpr int32_t kPadListUp = 7;
constexpr int32_t kPadDecide = 19;
constexpr int32_t kPadCancel = 20;

// Sounds.
constexpr int32_t kSoundYes = 395;
constexpr int32_t kSoundNo = 396;
constexpr int32_t kSoundMove = 397;
constexpr int32_t kSoundLoadDeclined = 500;
constexpr int32_t kSoundBarsIn = 507;
constexpr int32_t kSoundBarsOut = 508;
// The sound pairs are indexed directly by Variant(), which therefore has to be 0 or 1.
constexpr int32_t kSoundQuestion[2] = {499, 696};
constexpr int32_t kSoundRowsIn[2] = {505, 694};
constexpr int32_t kSoundRowsOut[2] = {506, 694};
constexpr int32_t kSoundClose[2] = {503, 695};

// The text image's entry in the menu's table by game language (every other language takes entry 8).
int32_t TextImageEntry(int32_t language)
{
    // Language 0 has a text image of its own although it shares the last button layout; language 1
    // takes the default in both.
    switch (language) {
    case 0: return 3;
    case 2: return 9;
    case 3: return 5;
    case 4: return 4;
    case 5: return 6;
    default: return 8;
    }
}

// Rows are indexed by language - 2, with the shared row last. Each box is centre x, centre y,
// width and height, so {427, 250, 854, 275} spans 0 to 854 across.
const SaveButtonLayout kLayouts[] = {
    // Language 2.
    {{640, 452, 75, 30}, {745, 452, 130, 30}, {395, 275, 65, 55}, {470, 275, 80, 55}, {427, 250, 854, 275}},
    // Language 3.
    {{650, 452, 65, 30}, {744, 452, 120, 30}, {390, 275, 65, 55}, {460, 275, 65, 55}, {427, 250, 854, 275}},
    // Language 4.
    {{645, 452, 115, 30}, {750, 452, 100, 30}, {390, 275, 65, 55}, {460, 275, 65, 55}, {427, 250, 854, 275}},
    // Language 5.
    {{640, 452, 75, 30}, {740, 452, 120, 30}, {390, 275, 65, 55}, {460, 275, 65, 55}, {427, 250, 854, 275}},
    // Every other language.
    {{605, 452, 75, 30}, {695, 452, 110, 30}, {390, 275, 65, 55}, {460, 275, 65, 55}, {427, 250, 854, 275}},
};

void Place(PointerButton& button, const int32_t (&box)[4])
{
    button.centreX = box[0];
    button.centreY = box[1];
    button.width = box[2];
    button.height = box[3];
    button.ComputeCorners();
}

// These are the steps in which the update methods poll AskPrompt. A new question step has to be
// added here too, or BeginFrame leaves its yes and no buttons disabled.
bool PromptStep(int32_t step)
{
    return step == kSaveMenuLoadQuestion || step == kSaveMenuAsk || step == kSaveMenuSaveQuestion;
}

} // namespace

const SaveButtonLayout& SaveButtonLayoutFor(int32_t language)
{
    // Language 3 takes row 1; 0, 1, 6 or a negative number takes row 4.
    if (language >= 2 && language <= 5)
        return kLayouts[language - 2];
    return kLayouts[4];
}

// Decide and cancel act at once and may change the step before Update sees it, while a yes or no
// click only raises a flag that AskPrompt turns into the answer.
void SaveMenuButtonHandler::Run(PointerButton&)
{
    SaveMenu& m = *menu;
    switch (kind) {
    case kDecide:
    case kList:
        // A click on the list decides on the selected slot, not on the row under the pointer.
        m.Decide();
        break;
    case kCancel:
        PlaySaveSound(kSoundNo);
        m.SetStep(kSaveMenuBarsOut);
        // BarsOut plays its sound and starts its slide from a counter of 0.
        m.barCounter = 0;
        break;
    case kYes:
        m.yesClicked = true;
        break;
    case kNo:
        m.noClicked = true;
        break;
    case kHoverYes:
    case kHoverNo: {
        // Only a pointer that moved this frame changes the answer, so a still pointer never fights the pad.
        if (!(m.tracker.movedSquared > 1.0f))
            break;
        const int32_t wanted = kind == kHoverYes ? 1 : 0;
        if (m.answer != wanted) {
            m.answer = wanted;
            PlaySaveSound(kSoundMove);
        }
        break;
    }
    }
}

// Handlers keep a pointer to this menu and the buttons keep pointers to the handlers, so a copied
// or moved menu would still have handlers that act on the old object.
SaveMenu::SaveMenu(QeSave& owner) : save(owner)
{
    // The order has to match the handler indexes assigned to the buttons below.
    const SaveMenuButtonHandler::Kind kinds[7] = {
        SaveMenuButtonHandler::kDecide, SaveMenuButtonHandler::kCancel, SaveMenuButtonHandler::kList,
        SaveMenuButtonHandler::kYes,    SaveMenuButtonHandler::kNo,     SaveMenuButtonHandler::kHoverYes,
        SaveMenuButtonHandler::kHoverNo};
    for (int32_t i = 0; i < 7; ++i) {
        handlers[i].menu = this;
        handlers[i].kind = kinds[i];
    }
    footerDecide.clickHandler = &handlers[0];
    footerCancel.clickHandler = &handlers[1];
    listArea.clickHandler = &handlers[2];
    promptYes.clickHandler = &handlers[3];
    promptNo.clickHandler = &handlers[4];
    promptYes.hoverHandler = &handlers[5];
    promptNo.hoverHandler = &handlers[6];
    LayOutButtons();
}

SaveMenu::~SaveMenu()
{
    Release();
}

void SaveMenu::Init()
{
    answer = 0;
    yesClicked = noClicked = false;
    counter = 0;
    barCounter = 0;
    // No step in use should equal -1, so the first Update sees a new step and starts stepFrame at
    // 0.
    lastStep = -1;
    stepFrame = 0;
    menuStrips.Reset(3, kMenuStripPaths, kMenuStripSpeed);
    storm = SaveStorm();
    ResetSlotPositions();
    LayOutButtons();
}

// Runs from the constructor and again from Init, so a changed game language takes effect at the
// next Init.
void SaveMenu::LayOutButtons()
{
    const SaveButtonLayout& layout = SaveButtonLayoutFor(SelectGameLanguage());
    Place(footerDecide, layout.footerDecide);
    Place(footerCancel, layout.footerCancel);
    Place(promptYes, layout.promptYes);
    Place(promptNo, layout.promptNo);
    Place(listArea, layout.listArea);
}

// Releases what an earlier load left before taking anything new. A null table leaves the menu
// empty, and a missing entry is skipped, which is why the drawing widths and PlaceRoll test for
// null.
void SaveMenu::Load(RslTable* table, int32_t variant)
{
    Release();
    if (table == nullptr)
        return;
    const int32_t entry = TextImageEntry(SelectGameLanguage());
    if (void* image = table->GetItemData(entry))
        textImage.Load(image, table->GetItemSize(entry));
    if (void* image = table->GetItemData(0))
        rollModel = Model::CreateFromImage(static_cast<ModelData*>(image), table->GetItemSize(0), 1, true, false,
                                           nullptr, 0);
    RslTable* images = table->FindTable(variant != 0 ? "TEXTOWEL" : "TEXPAPER");
    GameDraw2D* draw = GameDraw();
    // The text image and roll model loaded above stay in use when the textures cannot be made.
    if (images == nullptr || draw == nullptr)
        return;
    for (int32_t i = 0; i < kTextureCount; ++i) {
        if (void* image = images->GetItemData(i))
            textures[i] = draw->CreateTexture(image, images->GetItemSize(i));
    }
}

void SaveMenu::Release()
{
    if (GameDraw2D* draw = GameDraw()) {
        for (GameTexture*& texture : textures) {
            if (texture != nullptr)
                draw->ReleaseTexture(texture);
            texture = nullptr;
        }
    }
    textImage.Unload();
    if (rollModel != nullptr)
        Model::Release(rollModel);
    rollModel = nullptr;
}

// The menu takes over the model: a later Release gives it up like one it created itself. Only
// texture 0 is filled here, so the bars, which measure textures 1 and 2, have width 0.
void SaveMenu::UseRoom(Model* model, void* paperImage, uint32_t paperSize)
{
    Release();
    rollModel = model;
    GameDraw2D* draw = GameDraw();
    if (paperImage != nullptr && draw != nullptr)
        textures[0] = draw->CreateTexture(paperImage, paperSize);
}

int32_t SaveMenu::Variant() const
{
    return save.Variant();
}

float SaveMenu::ScreenWidth() const
{
    return float(GcCurrentAspect().screenWidth2D);
}

// Reads the trigger field, where Held reads hold. Answers and decisions go by the trigger,
// movement in the list by the hold.
bool SaveMenu::Pressed(int32_t button) const
{
    return GcPad::State().buttons[button].trigger != 0;
}

bool SaveMenu::Held(int32_t button) const
{
    return GcPad::State().buttons[button].hold != 0;
}

void SaveMenu::SetStep(int32_t step)
{
    SaveMenuStep = step;
}

void SaveMenu::BeginFrame()
{
    tracker.Update();
    yesClicked = noClicked = false;
    const int32_t mode = SaveMode;
    // Both button groups are enabled from this one reading. A list click that opens a question
    // therefore cannot also answer it in the same frame, as the prompt buttons wait for the next
    // BeginFrame.
    const int32_t step = SaveMenuStep;
    const bool menuMode = mode >= kMenuModeLoad && mode <= kMenuModeSave;
    promptYes.enabled = promptNo.enabled = menuMode && PromptStep(step) ? 1 : 0;
    listArea.enabled = footerDecide.enabled = footerCancel.enabled = menuMode && step == kSaveMenuList ? 1 : 0;
    if (promptYes.enabled) {
        promptYes.UpdatePress();
        promptNo.UpdatePress();
        promptYes.FireIfClicked();
        promptNo.FireIfClicked();
    }
    if (listArea.enabled) {
        for (PointerButton* button : {&listArea, &footerDecide, &footerCancel}) {
            button->UpdatePress();
            button->FireIfClicked();
        }
    }
    if (IsPointerDevice())
        Wheel(GetPointerWheel());
    SaveMenuTextColour = noBackdrop ? 0x000000FFu : 0xFFFFFFFFu;
    textImage.SetColorRGBA(SaveMenuTextColour);
}

void SaveMenu::EndFrame()
{
    storm.Advance(Variant(), SheetSteps());
    // In other states the storm leaves the roll alone, so a pose placed from the menu strips
    // stands.
    if (storm.state == SaveStorm::kRunning || storm.state == SaveStorm::kRollBack)
        PlaceRoll(storm.set.RollPose());
}

void SaveMenu::PlaceRoll(const SaveRollPose& pose)
{
    if (rollModel == nullptr)
        return;
    rollModel->SetPosition(pose.position.x, pose.position.y, pose.position.z);
    rollModel->SetScale(pose.scale.x, pose.scale.y, pose.scale.z);
    rollModel->SetRotation(pose.roll, pose.yaw, 0.0f);
    // Comes last so that the matrices are made from the position, scale and rotation just set.
    rollModel->UpdateMatrices(nullptr, true);
}

void SaveMenu::EndStorm()
{
    // The set stood finished; rolling back runs until it is done again.
    storm.set.SetDone(false);
    storm.state = SaveStorm::kRollBack;
}

void SaveMenu::Wheel(float delta)
{
    // Without this return a resting wheel would count as a turn in the negative direction.
    if (delta == 0.0f)
        return;
    if (save.Cursor().Wheel(delta > 0.0f))
        PlaySaveSound(kSoundMove);
}

void SaveMenu::Open()
{
    menuStrips.Reset(3, kMenuStripPaths, kMenuStripSpeed);
    menuStrips.StartStrip(true, Variant());
    // The first step is taken at once; kSaveMenuUnroll carries on from there in UpdateSaveMenu.
    menuStrips.StepForward(Variant());
    SetStep(kSaveMenuUnroll);
}

void SaveMenu::OpenQuietly()
{
    SetStep(kSaveMenuPlaceQuietly);
}

// The counter is not reset here: the question fades in from where it stands, which is 0 after
// Init, kSaveMenuPaths or kSaveMenuPlaceQuietly.
void SaveMenu::Ask()
{
    SetStep(kSaveMenuAskIn);
}

void SaveMenu::CloseAfterLoad()
{
    SetStep(kSaveMenuRollBack);
    // Strips that finished opening still count as done, and RollBack would end without a single
    // step back.
    menuStrips.SetDone(false);
    menuStrips.SetClosingSound(PlaySaveSound(kSoundClose[Variant()]));
}

bool SaveMenu::DecidePressed()
{
    return Pressed(kPadDecide);
}

// Gives -1 while the question is open, then 0 for no or 1 for yes.
int32_t SaveMenu::AskYesNo()
{
    return AskPrompt() ? answer : -1;
}

// Returns true only in the call that settles the question, with the result in answer. Clicks are
// taken before the pad, and cancel counts as no whatever was highlighted.
bool SaveMenu::AskPrompt()
{
    if (yesClicked) {
        PlaySaveSound(kSoundYes);
        answer = 1;
        return true;
    }
    if (noClicked) {
        PlaySaveSound(kSoundNo);
        answer = 0;
        return true;
    }
    // The choice is applied before the decide button is tested, so pressing yes and decide in one
    // frame from answer 0 gives 1.
    if (Pressed(kPadChooseYes)) {
        if (answer == 0) {
            answer = 1;
            PlaySaveSound(kSoundMove);
        }
    } else if (Pressed(kPadChooseNo) && answer == 1) {
        answer = 0;
        PlaySaveSound(kSoundMove);
    }
    if (Pressed(kPadDecide)) {
        PlaySaveSound(answer == 1 ? kSoundYes : kSoundNo);
        return true;
    }
    if (Pressed(kPadCancel)) {
        answer = 0;
        PlaySaveSound(kSoundNo);
        return true;
    }
    return false;
}

void SaveMenu::Decide()
{
    const int32_t kind = SaveRequestKind;
    if (kind == kKindSaveMenu) {
        // Each question opens on no, so a repeated press of decide declines instead of overwriting
        // or loading.
        answer = 0;
        SetStep(kSaveMenuSaveQuestion);
        PlaySaveSound(kSoundQuestion[Variant()]);
    } else if (kind == kKindLoad) {
        // An empty slot has nothing to load, so the list stays open; saving needs no such test,
        // because an empty slot is a valid target.
        if (save.Image().SlotState(save.Cursor().selected) == kSlotEmpty) {
            PlaySaveSound(QeSave::kEmptySlotSound);
            return;
        }
        answer = 0;
        SetStep(kSaveMenuLoadQuestion);
        PlaySaveSound(kSoundQuestion[Variant()]);
    }
}

void SaveMenu::ResetSlotPositions()
{
    const float width = ScreenWidth();
    for (int32_t i = 0; i < 51; ++i) {
        SaveRow& row = rows[i];
        const bool even = i % 2 == 0;
        // Even rows start at 0 and move right, odd rows start at the screen width and move left.
        // Measuring travel along direction lets both slides treat them alike.
        row.startX = even ? 0.0f : width;
        row.x = row.startX;
        row.direction = even ? 1.0f : -1.0f;
        // Gives 35, 40, 45, 50 or 55 per call, so the rows arrive at different times: across 854
        // units the slowest needs 25 calls and the fastest 16.
        row.speed = float(CrtRand() % 5 * 5 + 35);
    }
    barCounter = 0;
    topBarX = -(textures[1] != nullptr ? float(textures[1]->width) : 0.0f);
    bottomBarX = width;
}

// Distance is tested before the move, so a row may overshoot: at speed 35 and width 854 it stops
// at 875. True comes in the first call that moves no row.
bool SaveMenu::SlideRowsIn()
{
    const float width = ScreenWidth();
    bool allIn = true;
    for (SaveRow& row : rows) {
        const float travelled = (row.x - row.startX) * row.direction;
        if (travelled < width) {
            row.x += row.speed * row.direction;
            allIn = false;
        }
    }
    return allIn;
}

bool SaveMenu::SlideRowsOut()
{
    bool allBack = true;
    for (SaveRow& row : rows) {
        const float travelled = (row.x - row.startX) * row.direction;
        if (travelled > 0.0f) {
            row.x -= row.speed * row.direction;
            // Never past the start: a row is back exactly where it began.
            if ((row.x - row.startX) * row.direction < 0.0f)
                row.x = row.startX;
            allBack = false;
        }
    }
    return allBack;
}

// Can be called every frame: the sound plays only at counter 0, and once the counter reaches
// kBarFrames the bars hold still. A top bar 200 wide goes from -200 through -100 at half way to 0.
void SaveMenu::BarsIn()
{
    if (barCounter == 0)
        PlaySaveSound(kSoundBarsIn);
    if (barCounter < kBarFrames)
        ++barCounter;
    const float top = textures[1] != nullptr ? float(textures[1]->width) : 0.0f;
    const float bottom = textures[2] != nullptr ? float(textures[2]->width) : 0.0f;
    topBarX = -top + top / kBarFrames * float(barCounter);
    bottomBarX = ScreenWidth() - bottom / kBarFrames * float(barCounter);
}

// Shares barCounter with BarsIn, so whoever starts this slide has to zero it first; otherwise the
// bars would jump straight to their end position without a sound.
void SaveMenu::BarsOut()
{
    if (barCounter == 0)
        PlaySaveSound(kSoundBarsOut);
    if (barCounter < kBarFrames)
        ++barCounter;
    const float top = textures[1] != nullptr ? float(textures[1]->width) : 0.0f;
    const float bottom = textures[2] != nullptr ? float(textures[2]->width) : 0.0f;
    topBarX = -top / kBarFrames * float(barCounter);
    bottomBarX = ScreenWidth() - bottom + bottom / kBarFrames * float(barCounter);
}

void SaveMenu::ListStep()
{
    SlotCursor& cursor = save.Cursor();
    if (cursor.Navigate(Held(kPadListUp), Held(kPadListDown)))
        PlaySaveSound(kSoundMove);
    cursor.Scroll();
    BarsIn();
    if (Pressed(kPadCancel)) {
        PlaySaveSound(kSoundNo);
        // BarsIn has already raised the counter in this call, so zeroing it earlier would make
        // BarsOut miss its first frame. Cancel also wins when decide is pressed with it.
        barCounter = 0;
        SetStep(kSaveMenuBarsOut);
    } else if (Pressed(kPadDecide)) {
        Decide();
    }
}

// Strips advance once per elapsed game frame to keep their pace when frames are skipped: 3 gives 3
// steps, while 0 still gives 1.
int32_t SaveMenu::SheetSteps()
{
    return GameFrame.frames > 1 ? GameFrame.frames : 1;
}

void SaveMenu::RollBack()
{
    for (int32_t i = 0, steps = SheetSteps(); i < steps && !menuStrips.Done(); ++i)
        menuStrips.StepBack(Variant(), false);
    // Update keeps calling this in kSaveMenuRolledBack; the step test makes the outcome and the
    // stopping of the sound happen once.
    if (SaveMenuStep != kSaveMenuRollBack || !menuStrips.Done())
        return;
    SaveOutcome = 2;
    SetStep(kSaveMenuRolledBack);
    StopSaveSound(menuStrips.ClosingSound());
}

void SaveMenu::Update(int32_t mode)
{
    const int32_t step = SaveMenuStep;
    // The first update in a step has stepFrame 0, which the entry sounds rely on. A step left and
    // entered again between two updates is not noticed and keeps counting.
    if (step != lastStep) {
        lastStep = step;
        stepFrame = 0;
    } else {
        ++stepFrame;
    }
    // Closing after a load rolls the strips back whatever the mode.
    if (step == kSaveMenuRollBack || step == kSaveMenuRolledBack)
        RollBack();
    else if (mode == kMenuModeLoad)
        UpdateLoad();
    else if (mode == kMenuModeSaveMenu)
        UpdateSaveMenu();
    else if (mode == kMenuModeSave)
        UpdateSave();
}

// The usual path is rows in, list, question, and on cancel bars out and rows out, which ends with
// outcome 6.
void SaveMenu::UpdateLoad()
{
    switch (SaveMenuStep.load()) {
    case kSaveMenuRowsIn:
        if (StepFrame() == 0)
            PlaySaveSound(kSoundRowsIn[Variant()]);
        if (SlideRowsIn())
            SetStep(kSaveMenuList);
        break;
    case kSaveMenuList:
        ListStep();
        break;
    case kSaveMenuLoadQuestion:
        BarsIn();
        if (AskPrompt()) {
            if (answer == 1) {
                save.TakeSelectedSlot();
            } else {
                PlaySaveSound(kSoundLoadDeclined);
                SetStep(kSaveMenuList);
            }
        }
        break;
    case kSaveMenuBarsOut:
        BarsOut();
        if (barCounter >= kBarFrames) {
            counter = 0;
            SetStep(kSaveMenuRowsOut);
        }
        break;
    case kSaveMenuRowsOut: {
        // The fade drops by one per update alongside the rows, but only the rows decide when the
        // outcome is set.
        const int32_t fade = save.FadeCounter();
        if (fade > 0)
            save.SetFadeCounter(fade - 1);
        if (StepFrame() == 0)
            PlaySaveSound(kSoundRowsOut[Variant()]);
        if (SlideRowsOut())
            SaveOutcome = 6;
        break;
    }
    // The save list runs in this mode as well: Decide sends request kind 2 here and kind 3 to the
    // load question.
    case kSaveMenuSaveQuestion:
        BarsIn();
        if (AskPrompt()) {
            if (answer == 1) {
                savingFrames = savedFrames = 0;
                save.StoreSelectedSlot();
                QeSave::SetMode(kMenuModeSave);
            } else {
                SetStep(kSaveMenuList);
            }
        }
        break;
    default:
        break;
    }
}

// Unrolling and quiet placing end in resting steps that this switch does nothing in; Ask then
// moves the menu on to the question.
void SaveMenu::UpdateSaveMenu()
{
    switch (SaveMenuStep.load()) {
    case kSaveMenuPaths:
        counter = 0;
        menuStrips.Reset(3, kMenuStripPaths, kMenuStripSpeed);
        SetStep(kSaveMenuWaiting);
        break;
    case kSaveMenuPlaceQuietly:
        counter = 0;
        menuStrips.Reset(3, kMenuStripPaths, kMenuStripSpeed);
        menuStrips.FinishAtOnce(Variant());
        SetStep(kSaveMenuPlaced);
        break;
    case kSaveMenuUnroll:
        for (int32_t i = 0, steps = SheetSteps(); i < steps && !menuStrips.Done(); ++i)
            menuStrips.StepForward(Variant());
        if (menuStrips.Done())
            SetStep(kSaveMenuOpened);
        break;
    case kSaveMenuAskIn:
        if (counter < kFadeFrames)
            ++counter;
        if (counter >= kFadeFrames)
            SetStep(kSaveMenuAsk);
        break;
    case kSaveMenuAsk:
        if (AskPrompt())
            SetStep(answer == 1 ? kSaveMenuAskYes : kSaveMenuAskOut);
        break;
    // The fade rises by one per update, and the mode changes in the update after it has reached
    // kFadeFrames.
    case kSaveMenuAskYes: {
        const int32_t fade = save.FadeCounter();
        if (fade < kFadeFrames)
            save.SetFadeCounter(fade + 1);
        else
            QeSave::SetMode(kMenuModeStart);
        break;
    }
    // Runs the fade-in counter back to 0 before reporting, so the question is gone when outcome 6
    // is set.
    case kSaveMenuAskOut:
        if (counter > 0)
            --counter;
        if (counter <= 0)
            SaveOutcome = 6;
        break;
    default:
        break;
    }
    // The step is read again after the switch: the update that finishes the strips has already
    // moved to kSaveMenuOpened and does not place the roll.
    if (SaveMenuStep == kSaveMenuUnroll)
        PlaceRoll(menuStrips.RollPose());
}

void SaveMenu::UpdateSave()
{
    // After a save question the bars are already sliding or in, and this carries them on to their
    // resting place; request kind 4 leaves them alone.
    if (SaveRequestKind != kKindHeaderWriteBack)
        BarsIn();
}
