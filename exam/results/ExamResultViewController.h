#pragma once

// The outcome of one finished paper. Exams and practice sets (types 1 and 2) show the pass or
// fail picture, the score and the time used, "答案分析" when the publication rules allow it and
// "再来一次"; surveys, votes and assessments (types 3 to 5) show a completion card and "查看报告".
// It loads nothing itself: everything comes from the records the opener sets.
//
// Made with the default constructor; the opener sets the public inputs and pushes it. Main
// thread only.
#include "foundations/activity/ExamResultScreens.h"

#include "api/LumoSharedRequest.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
} // namespace kit

class ExamInfo;
class ExamResultInfo;
class LumoActivityCompleteInfo;
class LumoActivityManagerItemInfo;

class ExamResultViewController : public kit::ViewController,
                                 public foundation::Object,
                                 public kit::TableViewDelegate,
                                 public kit::TableViewDataSource,
                                 public LumoBarButtonItemDelegate {
    LUMO_OBJECT(ExamResultViewController)
public:
    static constexpr const char* kUnpublishedImageName = "exam_img_npublished";
    static constexpr const char* kPassedImageName = "jg";
    static constexpr const char* kFailedImageName = "bjg";
    static constexpr const char* kFinishedImageName = "finish_Invest";
    static constexpr const char* kRefreshNotification = "RefreshExamination";
    // The class name of the assessment report, made through the screen makers.
    static constexpr const char* kAssessmentReportClassName = "LumoNewAssessmentResultReportViewController";
    // The lottery's enter-object number of activities ("HD").
    static constexpr long kLotteryActivityObjectType = 10;
    // The table's row below the picture area.
    static constexpr double kRowExtraHeight = 97;

    // What the result and the paper's rules allow (types 1 and 2).
    struct ResultState {
        // Empty: no picture.
        std::string imageName;
        bool analysisAllowed = false;
        bool scoreShown = false;
    };
    static ResultState resultStateFor(const ExamInfo* examInfo, const ExamResultInfo* resultInfo);

    // The screen for the answering screen's context (the maker of ExamResultScreens).
    static std::shared_ptr<kit::ViewController> makeWithContext(const ExamResultContext& context);

    ExamResultViewController() = default;
    ~ExamResultViewController() override;

    // Inputs, set by the opener before the push.
    std::shared_ptr<ExamInfo> examInfo;
    std::shared_ptr<ExamResultInfo> examResultInfo;
    unsigned long lumoExamBackTypeTag = 0;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    std::shared_ptr<LumoActivityManagerItemInfo> activityManaInfo;

    // State, for readers.
    const ResultState& resultState() const { return resultState_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    // The theme-coloured button ("答案分析" or "查看报告"); null when the analysis is not allowed.
    const std::shared_ptr<kit::Button>& analysisButton() const { return analysisButton_; }
    // "再来一次"; null for types other than 1 and 2.
    const std::shared_ptr<kit::Button>& resetButton() const { return resetButton_; }
    const std::shared_ptr<kit::View>& resultView() const { return resultView_; }
    const std::shared_ptr<kit::ImageView>& resultImageView() const { return resultImageView_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& finishLabel() const { return finishLabel_; }

    void viewDidLoad() override;

    // Actions.
    void checkAnalysis(kit::Control& sender);
    void resetExam(kit::Control& sender);
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // The table's one row.
    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    bool shouldHighlightRow(kit::TableView&, const kit::IndexPath&) override { return false; }

    // The picture area's top on the current screen: 5 on a screen 480 high, else H / 11.
    static double resultViewTop();
    // The completion card of surveys, votes and assessments on the current screen.
    static kit::Rect finishCardFrame();

private:
    std::shared_ptr<ExamResultViewController> self();
    bool isScored() const;
    std::shared_ptr<kit::View> createResultView();
    std::shared_ptr<kit::View> createFinishView();
    void buildBottomBar();
    std::shared_ptr<kit::ViewController> surveyResultScreen() const;

    ResultState resultState_;
    LumoSharedRequest::Transfer lotteryTransfer_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::TableViewCell> cell_;
    std::shared_ptr<kit::View> bottomView_;
    std::shared_ptr<kit::Button> analysisButton_;
    std::shared_ptr<kit::Button> resetButton_;
    std::shared_ptr<kit::View> resultView_;
    std::shared_ptr<kit::ImageView> resultImageView_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> finishLabel_;
};
