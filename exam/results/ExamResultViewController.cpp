/*
 * Presents the outcome of a finished paper and leads on to its analysis, its report or another
 * attempt. viewDidLoad turns the paper and its result into resultState_ once, then creates the
 * table and the bottom bar; the row's content follows when the table first asks for its cell. The
 * paper's type selects the score view or the completion card, the buttons in the bar and the
 * screen that checkAnalysis pushes. The records must be set before the view loads, because
 * resultState_ is not worked out again.
 */
#include "exam/results/ExamResultViewController.h"

#include "exam/answering/ExamAnswerViewController.h"
#include "exam/answering/UIViewControllerExamPopClass.h"
#include "exam/results/AnalysisViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/LumoLotteryManager.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <cmath>
#include <utility>

namespace {

// Subtracted from the screen height for both the table and the bottom bar, so that the two end at
// the same line. Change it in one place only.
constexpr double kResultBarsHeight = 64;
constexpr double kResultSmallScreenHeight = 480;
constexpr double kResultSmallScreenTop = 5;
const graphics::Color kResultBackgroundColor = graphics::Color::rgb(239, 239, 239);
const graphics::Color kResultScoreColor = graphics::Color::rgb(110, 194, 43);
const graphics::Color kResultTimeColor = graphics::Color::rgb(153, 153, 153);
const graphics::Color kResultFinishColor = graphics::Color::rgb(82, 183, 14);
const graphics::Color kResultResetBorderColor = graphics::Color::rgb(204, 204, 204);
const graphics::Color kResultResetTitleColor = graphics::Color::rgb(102, 102, 102);

std::string resultText(std::string_view key) { return LumoLocalizedString::localized(key); }

std::string resultFormat(std::string_view key, std::string_view value)
{
    return LumoLocalizedString::localizedFormat(key, {value});
}

kit::Size resultScreenSize() { return kit::Screen::main().size(); }

} // namespace

ExamResultViewController::~ExamResultViewController()
{
    // Empty unless viewDidLoad asked for the lottery entry, hence the test. Cancelling here keeps
    // the request from outliving the screen that it was started for.
    if (lotteryTransfer_)
        lotteryTransfer_->cancel();
}

std::shared_ptr<ExamResultViewController> ExamResultViewController::self()
{
    // Needs a shared_ptr that already owns the screen, so it cannot be used from the constructor
    // or the destructor.
    return std::static_pointer_cast<ExamResultViewController>(shared_from_this());
}

std::shared_ptr<kit::ViewController> ExamResultViewController::makeWithContext(const ExamResultContext& context)
{
    // Fills in the records before anyone can load the view, which is the order viewDidLoad depends
    // on.
    auto screen = std::make_shared<ExamResultViewController>();
    screen->examInfo = context.examInfo;
    screen->examResultInfo = context.examResultInfo;
    screen->lumoExamBackTypeTag = context.lumoExamBackTypeTag;
    screen->activityCompleteInfo = context.activityCompleteInfo;
    screen->activityManaInfo = context.activityManaInfo;
    return screen;
}

// Decides in three steps: the type must be scored, the result must be published, and then the
// analysis rule is applied. An early return leaves the remaining fields at their defaults, so a
// state that was not reached shows no score and allows no analysis.
ExamResultViewController::ResultState ExamResultViewController::resultStateFor(
    const ExamInfo* examInfo, const ExamResultInfo* resultInfo)
{
    ResultState state;
    // A null paper counts as type 0 and leaves at the next test. That is why examInfo can be read
    // without a check further down.
    const unsigned long type = examInfo ? examInfo->type : 0;
    if (type != ExamInfo::kExam && type != ExamInfo::kPractice)
        return state;
    // A missing result reads as not published.
    if (!resultInfo || resultInfo->analFlag.intValue() != ExamInfo::kResultsPublished) {
        state.imageName = kUnpublishedImageName;
        return state;
    }
    state.scoreShown = true;
    const foundation::Value& symbol = resultInfo->analSymbol;
    // The rule counts as unset both when the value is missing and when it is an empty text.
    // Without a rule the analysis is open, and the picture follows the stored isPassed flag
    // instead of a score comparison.
    const bool symbolUnset = symbol.isEmptyValue() || (symbol.text() && symbol.text()->empty());
    if (symbolUnset) {
        state.analysisAllowed = true;
        state.imageName = resultInfo->isPassed ? kPassedImageName : kFailedImageName;
        return state;
    }
    const long long score = resultInfo->score.integerValue();
    const long long analScore = resultInfo->analScore.integerValue();
    // Both limits are inclusive. With analScore 60, symbol 1 allows the analysis from 60 upwards
    // and symbol 2 allows it up to 60, so a score of exactly 60 is allowed by either. Another
    // symbol returns with the score shown but no picture and no analysis. After symbol 1 or 2, a
    // score equal to passScore counts as passed.
    switch (symbol.intValue()) {
    case 1:
        state.analysisAllowed = score >= analScore;
        break;
    case 2:
        state.analysisAllowed = score <= analScore;
        break;
    default:
        return state;
    }
    // Here the pass state comes from the paper's passing score.
    state.imageName = score < examInfo->passScore.integerValue() ? kFailedImageName : kPassedImageName;
    return state;
}

double ExamResultViewController::resultViewTop()
{
    // Rounded down to a whole number: a 667 high screen gives 60. A 480 high screen would get 43
    // by the same division, but takes the fixed 5. The comparison is exact, so other small heights
    // use the division.
    const double height = resultScreenSize().height;
    return height == kResultSmallScreenHeight ? kResultSmallScreenTop : std::floor(height / 11);
}

bool ExamResultViewController::isScored() const
{
    // The same pair of types as in resultStateFor. The two tests must change together, or a paper
    // could get the score view while its state stays empty.
    const unsigned long type = examInfo ? examInfo->type : 0;
    return type == ExamInfo::kExam || type == ExamInfo::kPractice;
}

void ExamResultViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const std::string typeName = examInfo ? examInfo->typeName.str() : std::string();
    setTitle(resultFormat("%@结果", typeName));
    // Must come before buildBottomBar, which reads analysisAllowed, and before the table builds
    // its row, which reads the picture name and scoreShown.
    resultState_ = resultStateFor(examInfo.get(), examResultInfo.get());

    const kit::Size screen = resultScreenSize();
    view()->setBackgroundColor(kResultBackgroundColor);
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, screen.width, screen.height - kResultBarsHeight}, kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(kResultBackgroundColor);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    const auto screenSelf = self();
    // The aliasing form of shared_ptr: it points at the delegate base but shares ownership with
    // the existing owner of the screen. A separate shared_ptr made from this would delete the
    // screen a second time.
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(screenSelf, static_cast<kit::TableViewDelegate*>(this)));
    tableView_->setDataSource(
        std::shared_ptr<kit::TableViewDataSource>(screenSelf, static_cast<kit::TableViewDataSource*>(this)));
    view()->addSubview(tableView_);
    buildBottomBar();

    if (activityManaInfo && !activityManaInfo->activityId.isNothing()) {
        // The floating entry keeps off the completion card (the table lies at the view's origin
        // and does not scroll its one row).
        const kit::Rect keepClear = isScored() ? kit::Rect{} : finishCardFrame();
        // The handle is kept so that the destructor can cancel the request.
        lotteryTransfer_ = LumoLotteryManager::showLotteryButton(screenSelf,
            LumoCommonMethod::IntegerTransformString(kLotteryActivityObjectType),
            foundation::Value(activityManaInfo->activityId), keepClear);
    }
}

// --- The row ----------------------------------------------------------------------------------

long ExamResultViewController::numberOfRows(kit::TableView&, long) { return 1; }

std::optional<double> ExamResultViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // The picture area is as high as the screen is wide.
    return resultScreenSize().width + kRowExtraHeight;
}

std::shared_ptr<kit::TableViewCell> ExamResultViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    // Everything is decided once: the row is built the first time it is asked for.
    if (cell_)
        return cell_;
    cell_ = std::make_shared<kit::TableViewCell>();
    cell_->setBackgroundColor(kResultBackgroundColor);
    cell_->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const unsigned long type = examInfo ? examInfo->type : 0;
    // The content is chosen by type. Without a paper, or with a type outside the five named here,
    // the cell is still returned but stays empty.
    if (isScored())
        cell_->contentView()->addSubview(createResultView());
    else if (type == ExamInfo::kSurvey || type == ExamInfo::kVote || type == ExamInfo::kAssessment)
        cell_->contentView()->addSubview(createFinishView());
    return cell_;
}

std::shared_ptr<kit::View> ExamResultViewController::createResultView()
{
    const double width = resultScreenSize().width;
    // The horizontal start always works out as 5, half of the 10 taken off the width. On a 375 by
    // 667 screen the frame is x 5, y 60, width 365, height 375.
    resultView_ = std::make_shared<kit::View>(
        kit::Rect{std::floor((width - (width - 10)) / 2), resultViewTop(), std::floor(width - 10), std::floor(width)});
    const double areaWidth = UIViewFrame::width(*resultView_);
    const double areaHeight = UIViewFrame::height(*resultView_);

    resultImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, areaWidth, areaHeight});
    resultImageView_->setContentMode(kit::ContentMode::ScaleAspectFit);
    // An empty name is a valid state, reached when the analysis rule has an unknown symbol; the
    // image view is then added without a picture.
    if (!resultState_.imageName.empty()) {
        resultImageView_->setImage(LumoBundleImage::named(resultState_.imageName));
        resultImageView_->setAccessibilityIdentifier(resultState_.imageName);
    }
    resultView_->addSubview(resultImageView_);

    // The row is built later than resultState_ and the record is a public field, so the pointer is
    // tested again before it is read.
    if (resultState_.scoreShown && examResultInfo) {
        const std::string number = std::to_string(examResultInfo->score.integerValue());
        graphics::AttributedString score;
        graphics::TextAttributes numberLook;
        numberLook.font = graphics::Font::system(50);
        numberLook.foregroundColor = kResultScoreColor;
        graphics::TextAttributes unitLook;
        unitLook.font = graphics::Font::named("Helvetica-Bold", 25);
        unitLook.foregroundColor = kResultScoreColor;
        score.append(number, numberLook);
        score.append(" " + resultText("分"), unitLook);
        scoreLabel_ = std::make_shared<kit::Label>();
        scoreLabel_->setAttributedText(score);
        // The label has to take its size before it is centred, because the next line uses its
        // width. With an area 365 wide and a label 105 wide it starts at x 130; its top, not its
        // middle, lies at half the area's height.
        scoreLabel_->sizeToFit();
        UIViewFrame::setOrigin(*scoreLabel_, {(areaWidth - UIViewFrame::width(*scoreLabel_)) / 2, areaHeight / 2});
        resultView_->addSubview(scoreLabel_);

        timeLabel_ = std::make_shared<kit::Label>();
        timeLabel_->setFont(graphics::Font::system(18));
        timeLabel_->setTextColor(kResultTimeColor);
        timeLabel_->setText(resultFormat("用时 %@", LumoSandglass::timeStringWithSeconds(examResultInfo->usedTime)));
        timeLabel_->sizeToFit();
        // Hangs from the bottom of the score label, so the score label must already be sized and
        // placed.
        UIViewFrame::setOrigin(
            *timeLabel_, {(areaWidth - UIViewFrame::width(*timeLabel_)) / 2, UIViewFrame::bottom(*scoreLabel_)});
        resultView_->addSubview(timeLabel_);
    }
    return resultView_;
}

// Shared by viewDidLoad, which keeps the lottery entry off this area, and createFinishView, which
// draws the card there; both must use the same frame. A 375 by 667 screen gives a square of 235 at
// x 70, y 60. The top has no special case for a 480 high screen, unlike resultViewTop.
kit::Rect ExamResultViewController::finishCardFrame()
{
    const kit::Size screen = resultScreenSize();
    const double side = screen.width - 140;
    return {(screen.width - side) / 2, std::floor(screen.height / 11), side, side};
}

std::shared_ptr<kit::View> ExamResultViewController::createFinishView()
{
    const kit::Rect card = finishCardFrame();
    const double side = card.width();
    const double top = card.y();
    resultView_ = std::make_shared<kit::View>(card);
    resultView_->setBackgroundColor(graphics::Color::white());
    resultView_->layer().setCornerRadius(5);

    resultImageView_ = std::make_shared<kit::ImageView>(kit::Rect{(side - 80) / 2, 50, 80, 80});
    resultImageView_->setImage(LumoBundleImage::named(kFinishedImageName));
    resultImageView_->setAccessibilityIdentifier(std::string(kFinishedImageName));
    resultView_->addSubview(resultImageView_);

    const std::string typeName = examInfo ? examInfo->typeName.str() : std::string();
    // The card's own top also sets the label's offset inside the card. With a top of 60 the label
    // starts at 160, which is 30 below the picture's end at 50 + 80 = 130.
    finishLabel_ = std::make_shared<kit::Label>(kit::Rect{0, top + 100, side, 20});
    finishLabel_->setFont(graphics::Font::system(16));
    finishLabel_->setTextColor(kResultFinishColor);
    finishLabel_->setTextAlignment(kit::TextAlignment::Center);
    finishLabel_->setText(resultFormat("你已完成本次%@", typeName));
    resultView_->addSubview(finishLabel_);
    return resultView_;
}

// --- The bottom bar ---------------------------------------------------------------------------

void ExamResultViewController::buildBottomBar()
{
    const kit::Size screen = resultScreenSize();
    const double unit = screen.height / 15;
    const bool scored = isScored();
    // Papers that are not scored always get the report button, and scored ones always get the
    // reset button, so the bar never ends up empty.
    const bool withAnalysis = !scored || resultState_.analysisAllowed;
    // One button needs a single unit and two need a double one, plus margins. At a height of 667
    // the unit is about 44.47, so the bar is 56 high with one button and 108 with two.
    const double barHeight = scored && withAnalysis ? std::floor(2 * unit + 20) : std::floor(unit + 12);
    const double viewHeight = screen.height - kResultBarsHeight;

    // Added after the table and placed over its lower end: at a height of 667 the two-button bar
    // covers 495 to 603.
    bottomView_ = std::make_shared<kit::View>(kit::Rect{0, viewHeight - barHeight, screen.width, barHeight});
    bottomView_->setBackgroundColor(graphics::Color::white());
    view()->addSubview(bottomView_);
    const auto screenSelf = self();

    if (withAnalysis) {
        analysisButton_ = std::make_shared<kit::Button>(kit::Rect{10, 5, screen.width - 20, unit});
        analysisButton_->setBackgroundColor(LumoThemeConfig::currentThemeColor());
        analysisButton_->layer().setCornerRadius(5);
        analysisButton_->titleLabel()->setFont(graphics::Font::system(16));
        // Both titles lead to checkAnalysis, which tells the cases apart by the paper's type.
        analysisButton_->setTitle(resultText(scored ? "答案分析" : "查看报告"));
        analysisButton_->setTitleColor(graphics::Color::white());
        analysisButton_->addTarget(
            screenSelf, &ExamResultViewController::checkAnalysis, kit::ControlEvent::TouchUpInside);
        bottomView_->addSubview(analysisButton_);
    }
    if (scored) {
        const double height = std::floor(unit);
        // Placed from the bottom edge, so the same formula serves both bar heights. At a height of
        // 667 it starts at 59 in the 108 high bar, clear of the analysis button that ends near
        // 49.5, and at 7 when it is alone in the 56 high bar.
        resetButton_ = std::make_shared<kit::Button>(kit::Rect{10, barHeight - 5 - height, screen.width - 20, height});
        resetButton_->setBackgroundColor(graphics::Color::white());
        resetButton_->layer().setCornerRadius(5);
        resetButton_->layer().setBorderWidth(1);
        resetButton_->layer().setBorderColor(kResultResetBorderColor);
        resetButton_->titleLabel()->setFont(graphics::Font::system(16));
        resetButton_->setTitle(resultText("再来一次"));
        resetButton_->setTitleColor(kResultResetTitleColor);
        resetButton_->addTarget(screenSelf, &ExamResultViewController::resetExam, kit::ControlEvent::TouchUpInside);
        bottomView_->addSubview(resetButton_);
    }
}

// --- Actions ----------------------------------------------------------------------------------

std::shared_ptr<kit::ViewController> ExamResultViewController::surveyResultScreen() const
{
    // Without a completion record the survey screen receives an empty value as its activity id.
    const foundation::Value activityId =
        activityCompleteInfo ? foundation::Value(activityCompleteInfo->activityId) : foundation::Value();
    auto screen = std::make_shared<SurveyResultViewController>();
    screen->examInfo = examInfo;
    screen->lumoExamBackTypeTag = lumoExamBackTypeTag;
    screen->activityId = activityId;
    return screen;
}

void ExamResultViewController::checkAnalysis(kit::Control&)
{
    // Stays null for a missing paper or an unknown type, and then nothing is pushed.
    std::shared_ptr<kit::ViewController> next;
    switch (examInfo ? examInfo->type : 0) {
    case ExamInfo::kExam:
    case ExamInfo::kPractice: {
        auto analysis = std::make_shared<AnalysisViewController>();
        analysis->examInfo = examInfo;
        if (activityCompleteInfo)
            analysis->activityId = foundation::Value(activityCompleteInfo->activityId);
        next = analysis;
        break;
    }
    case ExamInfo::kSurvey:
    case ExamInfo::kVote:
        next = surveyResultScreen();
        break;
    case ExamInfo::kAssessment:
        // A missing paper gives type 0 above, so examInfo is set here. Mind the two keys:
        // assessmentId takes the paper record's id, while examId takes its paperId.
        next = LumoScreenMakers::makeScreen(kAssessmentReportClassName,
            foundation::Json{{"assessmentId", examInfo->id.toJson()}, {"examId", examInfo->paperId.toJson()}});
        break;
    default:
        break;
    }
    // A screen outside a navigation controller has nowhere to push, so the tap is then ignored.
    if (auto* navigation = navigationController(); navigation && next)
        navigation->pushViewController(next, true);
}

void ExamResultViewController::resetExam(kit::Control&)
{
    // Starts a new answering screen with the same records and passes on the back tag and the
    // activity data. It is pushed on top; this screen is not removed here.
    auto answer = std::make_shared<ExamAnswerViewController>();
    answer->examInfo = examInfo;
    answer->resultInfo = examResultInfo;
    answer->isAnswerVC = true;
    answer->lumoExamBackTypeTag = lumoExamBackTypeTag;
    answer->activityCompleteInfo = activityCompleteInfo;
    answer->activityManaInfo = activityManaInfo;
    if (auto* navigation = navigationController())
        navigation->pushViewController(answer, true);
}

void ExamResultViewController::clickBackBarButtonItem(kit::Button&)
{
    // Holds the screen until the method returns. The pop can drop the last other owner while this
    // is still in use.
    const auto keep = self();
    // Posted before the pop, while this screen is still in place.
    foundation::NotificationCenter::defaultCenter().post(kRefreshNotification);
    UIViewControllerExamPopClass::popClassExamBackTypeTag(*this, lumoExamBackTypeTag);
}
