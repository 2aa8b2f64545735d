#pragma once

// What the materials screens tell one another: whether a screen shows the signed-in user's own
// materials (edit buttons on the rows, the own space in the list request, the own materials in
// the search, the way back to the tab from the detail), the module's floating post button handed
// to each page so that a page can hide it while a drop-down menu is open, and whether the module
// screen was opened from another module (then it shows a back item). A screen that never set a
// flag reads NO; one that was never handed the button holds none.
#include "platform/kit/Button.h"

#include <memory>

class UIViewControllerCommon {
public:
    virtual ~UIViewControllerCommon() = default;

    bool isShowMySpaceEditButton() const { return isShowMySpaceEditButton_; }
    void setIsShowMySpaceEditButton(bool show) { isShowMySpaceEditButton_ = show; }
    const std::shared_ptr<kit::Button>& mySpaceShareButton() const { return mySpaceShareButton_; }
    void setMySpaceShareButton(std::shared_ptr<kit::Button> button) { mySpaceShareButton_ = std::move(button); }
    bool isShowMySpaceBarButtonItemFlag() const { return isShowMySpaceBarButtonItemFlag_; }
    void setIsShowMySpaceBarButtonItemFlag(bool show) { isShowMySpaceBarButtonItemFlag_ = show; }

private:
    bool isShowMySpaceEditButton_ = false;
    std::shared_ptr<kit::Button> mySpaceShareButton_;
    bool isShowMySpaceBarButtonItemFlag_ = false;
};
