#include "game2/debug/menu/DebugMenu.h"

#include "game2/debug/menu/DebugMenuPages.h"
#include "game2/debug/menu/StageLoadPage.h"

Task* DebugMenu::Create()
{
    return new DebugMenu(GameDebugStageRequests());
}

DebugMenu::DebugMenu(DebugStageRequests& requests) : Task(kClassIndex), head_(new GcNode())
{
    // Each page goes ahead of the ones made before it: made in reverse, the main page lists them in this
    // order, the exit last.
    new ExitPage(head_);
    new StageLoadPage(head_, requests);
    new FogLengthPage(head_);
    new FogColorPage(head_);
    new FogTypePage(head_);
    new FilterParamPage(head_);
    main_ = new MainMenuPage(head_);
    shown_ = main_;
}

DebugMenuPage* DebugMenu::PageOf(int32_t pageId) const
{
    for (GcNode* node = head_ != nullptr ? head_->Next() : nullptr; node != nullptr; node = node->Next())
        if (auto* page = dynamic_cast<DebugMenuPage*>(node); page != nullptr && page->GetPageId() == pageId)
            return page;
    return nullptr;
}

void DebugMenu::Update()
{
    if (shown_ == nullptr)
        return;
    shown_->Update();
    shown_->Draw();
    if (!shown_->IsDone())
        return;
    shown_->ClearDone();
    if (shown_ != main_) {
        shown_ = main_;
        return;
    }
    const int32_t chosen = main_->ChosenPageId();
    if (chosen == kDebugPageExit) {
        Kill();
        return;
    }
    if (DebugMenuPage* page = PageOf(chosen))
        shown_ = page;
}

void DebugMenu::OnKill()
{
    // A head deletes every node after it.
    delete head_;
    head_ = nullptr;
    main_ = nullptr;
    shown_ = nullptr;
}
