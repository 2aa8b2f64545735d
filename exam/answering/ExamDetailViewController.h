#pragma once

// The introduction of one paper before the user starts it: its name, description and picture,
// and for exams and practice sets the time limit, pass mark and participation counts, above a
// start button that opens the answering screen. The opener sets the paper and its context before
// the screen is shown; the content is built once, when the view loads.
#include "foundations/activity/LumoFlowScreen.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <memory>

namespace kit {
class ScrollView;
class View;
} // namespace kit

class ExamInfo;
class LumoActivityCompleteInfo;
class LumoActivityManagerItemInfo;

class ExamDetailViewController : public kit::ViewController, public foundation::Object, public LumoFlowScreen {
    LUMO_OBJECT(ExamDetailViewController)
public:
    static constexpr double kFooterHeight = 60;
    // The navigation bar and status bar above the view's content.
    static constexpr double kBarsHeight = 64;

    ExamDetailViewController() = default;

    // The paper (in practice an ExamActivityInfo).
    std::shared_ptr<ExamInfo> examInfo;
    // Where the flow returns to after the paper; handed to the answering screen.
    unsigned long lumoExamBackTypeTag = 0;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    std::shared_ptr<LumoActivityManagerItemInfo> activityManaInfo;

    // Opened by class name: takes the paper, the flow context and the activity item.
    void takeFlow(const LumoFlowHandOver& handOver) override;

    void viewDidLoad() override;

    // The white information view: name, separator, picture, description and, for exams and
    // practice sets, the four rows of facts. Its height ends below its last element.
    std::shared_ptr<kit::View> creatExamInfoView();
    // The white footer with the start button "开始<type name>".
    std::shared_ptr<kit::View> createFooterView();
    // Opens the answering screen with the paper and its context.
    void clickStartButton();

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }

private:
    std::shared_ptr<kit::ScrollView> scrollView_;
};
