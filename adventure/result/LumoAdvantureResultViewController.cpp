/*
 * Shows the result of a level attempt and leads on from it. The query's answer becomes
 * `resultInfo_`, which is completed with answer cards, reported if the level was passed, and then
 * feeds the title, stars, scores and table rows. A repeating timer lays down the earned stars one
 * at a time. The entry context `activityCompleteInfo` decides which buttons appear and where retry
 * and back lead, so it must be set before the view loads. The contents and chosen answers must be
 * there before the result arrives.
 */
#include "adventure/result/LumoAdvantureResultViewController.h"

#include "foundations/activity/LumoItemCompletion.h"

#include "adventure/LumoSharedRequestForAdvanture.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/play/LumoAdvantureAnalysisViewController.h"
#include "adventure/records/LumoAdvantureNextQuestInfo.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kResultPageStarTop = 10;
constexpr double kResultPageBackgroundWidth = 304;
constexpr double kResultPageBackgroundHeight = 110;
constexpr double kResultPageFlowerWidth = 275;
constexpr double kResultPageFlowerHeight = 149;
constexpr double kResultPageVerdictHeight = 20;
constexpr double kResultPageScoreLeftOffset = 125;
constexpr double kResultPageScoreColumnGap = 140;
constexpr double kResultPageScoreLabelWidth = 130;
constexpr double kResultPageTitleLeft = 15;
constexpr double kResultPageButtonTop = 5;
constexpr double kResultPageButtonRadius = 4;
constexpr double kResultPageIconSize = 20;
constexpr kit::Point kResultPageIconOrigin{28, 10};
constexpr kit::Point kResultPageButtonTitleOrigin{60, 11};
// "本次成绩：" comes before the score's digits.
constexpr std::size_t kResultPageScoreDigitsStart = 5;

const bool lumoAdvantureResultPageRegistered
    = (foundation::registerClasses<LumoAdvantureResultViewController>(), true);

// The result view and its parts are laid out by the screen's width, while the title and bottom
// bars take the width of the page's view.
double resultPageWidth() { return kit::Screen::main().bounds().width(); }

std::shared_ptr<kit::Label> resultPageLabel(const std::string& text, double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

// The controller is of the named reflected class or derives from it.
bool resultPageIsKindOf(const kit::ViewController& controller, std::string_view className)
{
    // A controller that is not a reflected object has no class chain to climb, so it matches no
    // name.
    const auto* object = dynamic_cast<const foundation::Object*>(&controller);
    if (!object)
        return false;
    for (const auto* cls = &object->objectClass(); cls; cls = cls->superclass())
        if (cls->name() == className)
            return true;
    return false;
}

} // namespace

LumoAdvantureResultViewController::LumoAdvantureResultViewController(foundation::Value advantureId,
    foundation::Value stageId, foundation::Value advantureInstanceId, foundation::Value stageInstanceId)
    : advantureId_(std::move(advantureId))
    , stageId_(std::move(stageId))
    , advantureInstanceId_(std::move(advantureInstanceId))
    , stageInstanceId_(std::move(stageInstanceId))
{
    (void)lumoAdvantureResultPageRegistered;
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
}

// Stops the star timer at once; left alone, it would stay scheduled until its next tick found the
// weak pointer empty. The requests handed to `keep` are cancelled too.
LumoAdvantureResultViewController::~LumoAdvantureResultViewController()
{
    if (timer_)
        timer_->invalidate();
    transfers_.cancelAll();
}

// The page has to be owned by a shared pointer, because `self()` relies on `shared_from_this`.
// That is also why `self()` cannot be used in the constructor.
std::shared_ptr<LumoAdvantureResultViewController> LumoAdvantureResultViewController::initWithAdvantureId(
    foundation::Value advantureId, foundation::Value stageId, foundation::Value advantureInstanceId,
    foundation::Value stageInstanceId)
{
    return std::make_shared<LumoAdvantureResultViewController>(
        std::move(advantureId), std::move(stageId), std::move(advantureInstanceId), std::move(stageInstanceId));
}

std::shared_ptr<LumoAdvantureResultViewController> LumoAdvantureResultViewController::self()
{
    return std::static_pointer_cast<LumoAdvantureResultViewController>(shared_from_this());
}

// Gives 0 when the page was opened without an entry context, so that callers can compare the type
// without testing the pointer first.
unsigned long long LumoAdvantureResultViewController::contextType() const
{
    return activityCompleteInfo ? activityCompleteInfo->interfaceTargetype : 0;
}

bool LumoAdvantureResultViewController::isTaskOrClassContext() const
{
    const auto type = contextType();
    return type == LumoActivityCodes::kOriginTask || type == LumoActivityCodes::kOriginClass;
}

// Hands a running request to `transfers_`, through which the destructor can cancel it. Each
// request this page starts goes through here.
void LumoAdvantureResultViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

std::string LumoAdvantureResultViewController::verdictOfStars(long long stars)
{
    static constexpr const char* verdicts[] = {
        "很可惜，闯关失败了～重闯试试吧",
        "闯关通过了哦！不过成绩马马虎虎",
        "恭喜闯关成功！表现得很不错哦！",
        "太牛了！这次满分通过了！",
    };
    // The clamp keeps the index inside the four verdicts: -1 gives the failure text and 5 gives
    // the text for a full score.
    return LumoLocalizedString::localized(verdicts[std::clamp(stars, 0LL, 3LL)]);
}

bool LumoAdvantureResultViewController::isExamType(unsigned long contentType)
{
    return LumoAdvantureContentInfo::isQuestionContent(contentType);
}

// Looks through the whole navigation stack, this page included, and counts subclasses of the named
// class as well. Without a navigation controller the answer is false.
bool LumoAdvantureResultViewController::isHadViewControllerWithName(std::string_view className) const
{
    const kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return false;
    return std::ranges::any_of(navigation->viewControllers(),
        [className](const auto& controller) { return controller && resultPageIsKindOf(*controller, className); });
}

// --- Set-up and loading --------------------------------------------------------------------------

void LumoAdvantureResultViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    // Only the app's own navigation controller takes this delegate; under any other kind the page
    // goes without it.
    if (auto* navigation = dynamic_cast<LumoBaseNavigationController*>(navigationController()))
        navigation->setNavigationDelegate(std::shared_ptr<LumoNavigationDelegate>(self()));
    setTitle(LumoLocalizedString::localized(kTitle));
    tableView()->setBackgroundColor(kTableColor);
    tableView()->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    selectStyleNone(true);
    // The close item returns to the summary. In a task or class it is left out, and
    // `clickBackBarButtonItem` leads to the list or class page instead.
    if (!isTaskOrClassContext())
        navigationItem().setLeftBarButtonItems(
            LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kCloseItemType)}, self()));
}

// Chooses the request by the attempt's id: with one, that attempt's result is asked for, without
// one, the level's last result. The page number is ignored, as a result is not split into pages.
void LumoAdvantureResultViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [this](std::int64_t, PageSuccess success, PageFailure failure) {
        if (!stageInstanceId_.isEmptyValue()) {
            keep(LumoSharedRequestForAdvanture::PostQuestResultNewQuestId(
                stageId_, advantureInstanceId_, stageInstanceId_, std::move(success), std::move(failure)));
        } else {
            keep(LumoSharedRequestForAdvanture::GetAdvantureLastResultByStageId(
                stageId_, advantureInstanceId_, std::move(success), std::move(failure)));
        }
    });
}

// Replaces `resultInfo_` with a fresh record on each answer, so changes made to the old record,
// such as numbered question texts, do not carry over.
void LumoAdvantureResultViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    resultInfo_ = LumoAdvantureResultInfo::initWithDictionary(foundation::JsonReader(json)["result"].json());
    // Must run before the views are made: whether the card list is empty decides between the score
    // layout and the plain star layout below.
    buildAnswerAnalysisInfos();
    if (resultInfo_->isPassed)
        runCompletionEffects();

    // The page is built once; a later answer only refreshes the rows.
    if (titleView_)
        return;
    auto& table = *tableView();
    titleView_ = createTitleView();
    UIViewFrame::setOrigin(*titleView_, {0, 0});
    view()->addSubview(titleView_);
    UIViewFrame::setY(table, UIViewFrame::height(*titleView_));

    bottomView_ = createBottomView();
    // The bar's bottom edge is set at the table's height, so this must come before the table is
    // shortened. With a table 600 high, a title of 30 and a bar of 50, the bar covers 550 to 600,
    // and the table then runs from 30 for 520, ending at 550.
    UIViewFrame::setPosition(*bottomView_, {0, UIViewFrame::height(table)}, {0, 1});
    view()->addSubview(bottomView_);
    UIViewFrame::setHeight(
        table, UIViewFrame::height(table) - UIViewFrame::height(*titleView_) - UIViewFrame::height(*bottomView_));

    // With cards, the stars and scores scroll along with the rows as the table's header. Without
    // cards there are no rows to show, and the result covers the table instead.
    if (!resultInfo_->answerAnalysisInfos.empty()) {
        table.setTableHeaderView(createResultView());
        // The last card's legend may run below the card: room for it under the last row.
        const auto last = LumoAdvantureResultCell::initWithAnswerAnalysisInfo(resultInfo_->answerAnalysisInfos.back(),
            {0, static_cast<long>(resultInfo_->answerAnalysisInfos.size() - 1)});
        // A cell is built here only to be measured. If the card is 200 high and its legend ends at
        // 212.4, the overflow is 12.4 and the footer becomes 13 high; a legend that ends inside
        // its card adds no footer.
        const double overflow = last->legendLabel()
            ? UIViewFrame::bottom(*last->legendLabel()) - UIViewFrame::height(*last)
            : 0;
        if (overflow > 0)
            table.setTableFooterView(UIViewFrame::initWithSize<kit::View>({UIViewFrame::width(table), std::ceil(overflow)}));
    } else {
        // Takes the table's frame after it was moved and shortened, so the white cover fits
        // exactly between the title and the bottom bar.
        starBackView_ = std::make_shared<kit::View>(table.frame());
        starBackView_->setBackgroundColor(graphics::Color::white());
        view()->insertSubviewAbove(starBackView_, &table);
        auto result = createResultView();
        result->setCenter({UIViewFrame::width(*starBackView_) / 2, UIViewFrame::height(*starBackView_) / 2});
        starBackView_->addSubview(result);
    }
}

// Cards from the service only get their question texts numbered. If there are none, cards are made
// from the contents and answers the opener passed in; a page opened by name has neither, so its
// list stays empty.
void LumoAdvantureResultViewController::buildAnswerAnalysisInfos()
{
    auto& infos = resultInfo_->answerAnalysisInfos;
    if (!infos.empty()) {
        for (const auto& info : infos) {
            if (!info)
                continue;
            long number = 0;
            for (const auto& entry : info->examPaperQuestionInfos) {
                // Counted before the null test, so a missing question leaves a gap: with the
                // second one missing, the texts begin with 1 and 3.
                ++number;
                if (!entry || !entry->examQuestionInfo)
                    continue;
                auto& question = *entry->examQuestionInfo;
                // The number is written into the text itself, so this may run only once per
                // record. A second pass would turn "1、text" into "1、1、text".
                question.content = foundation::Text(
                    LumoLocalizedString::fill("%li、%@", {std::to_string(number), question.content.str()}));
            }
        }
        return;
    }
    // Built on the device from the attempt: the k-th question content reads the k-th answer
    // list; a missing list or answer marks nothing.
    std::size_t position = 0;
    for (const auto& content : totalContentInfos) {
        // Other contents are skipped without raising `position`. For a non-question content
        // followed by two question contents, the two read the answer lists 0 and 1.
        if (!content || !isExamType(content->contentType))
            continue;
        auto info = std::make_shared<LumoAnswerAnalysisInfo>();
        info->userLocalAnswers = userSelectAnswers;
        // Copies the list of pointers, not the questions. The marks set on the next line are
        // therefore also seen through the content's own records.
        info->examPaperQuestionInfos = content->examPaperQuestionInfos;
        info->markChosenOptions(position);
        infos.push_back(std::move(info));
        ++position;
    }
}

// Reports the passed level for the activity it was opened from. Without an entry context there is
// nothing to report to. One report may start several requests, and each of them is kept so that it
// ends with the page.
void LumoAdvantureResultViewController::runCompletionEffects()
{
    if (!activityCompleteInfo)
        return;
    for (auto& transfer : LumoItemCompletion::report(LumoItemCompletion::Finished::LevelResult, activityCompleteInfo.get()))
        keep(std::move(transfer));
}

// --- The views -----------------------------------------------------------------------------------

std::shared_ptr<kit::View> LumoAdvantureResultViewController::createTitleView()
{
    const double width = UIViewFrame::width(*view());
    auto bar = UIViewFrame::initWithSize<kit::View>({width, kTitleBarHeight});
    bar->setBackgroundColor(kTitleBarColor);

    auto caption = resultPageLabel(LumoLocalizedString::localized("挑战关卡："), 12, kTitleCaptionColor);
    caption->sizeToFit();
    UIViewFrame::setPosition(*caption, {kResultPageTitleLeft, kTitleBarHeight / 2}, {0, 0.5});
    bar->addSubview(caption);

    const std::string names = LumoLocalizedString::fill(
        "%@ — %@", {resultInfo_->bigStageName.str(), resultInfo_->smallStageName.str()});
    auto stage = resultPageLabel(names, 12, kTitleTextColor);
    stage->sizeToFit();
    const double left = kResultPageTitleLeft + UIViewFrame::width(*caption);
    // `sizeToFit` is needed only for the label's height; its width is then replaced by what the
    // caption leaves free. The lower limit of 0 prevents a negative width when the caption fills
    // the bar.
    UIViewFrame::setWidth(*stage, std::max(0.0, width - left));
    UIViewFrame::setPosition(*stage, {left, kTitleBarHeight / 2}, {0, 0.5});
    bar->addSubview(stage);
    return bar;
}

std::shared_ptr<kit::View> LumoAdvantureResultViewController::createBottomView()
{
    const double width = UIViewFrame::width(*view());
    auto bar = UIViewFrame::initWithSize<kit::View>({width, kBottomBarHeight});
    bar->setBackgroundColor(graphics::Color::white());
    bar->addSubview(LumoLineView::initWithSize({width, 0.5}));

    struct Descriptor {
        const char* title;
        const char* image;
        graphics::Color backgroundColor;
    };
    // The order is fixed by the tags: a button's index here becomes its tag, and
    // `clickBottomButton` compares that with `RetryTag` and `NextTag`. A new button therefore
    // belongs at the end.
    std::vector<Descriptor> descriptors{{kRetryTitle, "icon_again", kRetryColor}};
    if (!isTaskOrClassContext())
        descriptors.push_back({kNextTitle, "icon_next", kNextColor});

    const auto n = static_cast<float>(descriptors.size());
    // For two buttons the free width is cut into five gaps: one and a half at the left edge, two
    // between the buttons and one and a half at the right, which is n + 3.
    const float gap = (static_cast<float>(width) - static_cast<float>(kButtonWidth) * n) / (n + 3);
    const auto target = self();
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const auto& descriptor = descriptors[i];
        auto button = std::make_shared<kit::Button>();
        const double x = 1.5 * gap + (kButtonWidth + 2 * static_cast<double>(gap)) * static_cast<double>(i);
        button->setFrame({x, kResultPageButtonTop, kButtonWidth, kButtonHeight});
        button->setTag(static_cast<int>(i));
        button->layer().setCornerRadius(kResultPageButtonRadius);
        // Without clipping, the background image would cover the rounded corners.
        button->setClipsToBounds(true);
        button->setBackgroundImage(UIImageFillColor::imageWithFillColor(descriptor.backgroundColor));
        button->addTarget(target, &LumoAdvantureResultViewController::clickBottomButton, kit::ControlEvent::TouchUpInside);

        auto icon = std::make_shared<kit::ImageView>(LumoBundleImage::named(descriptor.image));
        icon->setFrame({kResultPageIconOrigin.x, kResultPageIconOrigin.y, kResultPageIconSize, kResultPageIconSize});
        // The icon and the title lie on top of the button. With interaction off they let touches
        // through, so a tap on them still reaches the button.
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);

        auto title = resultPageLabel(LumoLocalizedString::localized(descriptor.title), 15, graphics::Color::white());
        title->setTextAlignment(kit::TextAlignment::Center);
        title->sizeToFit();
        UIViewFrame::setOrigin(*title, kResultPageButtonTitleOrigin);
        title->setUserInteractionEnabled(false);
        button->addSubview(title);
        bar->addSubview(button);
    }
    return bar;
}

// Builds the view once and returns the same one afterwards, so the star animation is not started a
// second time. Without scores, the space above the stars is repeated below them in place of the
// score area.
std::shared_ptr<kit::View> LumoAdvantureResultViewController::createResultView()
{
    if (resultView_)
        return resultView_;
    const double width = resultPageWidth();
    const bool withScores = !resultInfo_->answerAnalysisInfos.empty();
    resultView_ = UIViewFrame::initWithSize<kit::View>(
        {width, kStarViewHeight + kResultPageStarTop + (withScores ? kScoreViewHeight : kResultPageStarTop)});
    resultView_->setBackgroundColor(graphics::Color::white());
    auto stars = createStarView();
    UIViewFrame::setOrigin(*stars, {0, kResultPageStarTop});
    resultView_->addSubview(stars);
    if (withScores) {
        auto scores = createScoreView();
        UIViewFrame::setOrigin(*scores, {0, kStarViewHeight + kResultPageStarTop});
        resultView_->addSubview(scores);
    }
    return resultView_;
}

std::shared_ptr<kit::View> LumoAdvantureResultViewController::createStarView()
{
    const double width = resultPageWidth();
    // Caps the number at the three places in the row. Zero and negative numbers are left as they
    // are and take the failure path below.
    const long long stars = std::min(resultInfo_->starNumber, 3LL);
    auto starArea = UIViewFrame::initWithSize<kit::View>({width, kStarViewHeight});

    backgroundImageView_ = UIViewFrame::initWithSize<kit::ImageView>({kResultPageBackgroundWidth, kResultPageBackgroundHeight});
    backgroundImageView_->setImage(LumoBundleImage::named(stars > 0 ? "Task_bg_Success_" : "Task_bg_Failure_"));
    UIViewFrame::setPosition(*backgroundImageView_, {width / 2, 0}, {0.5, 0});
    starArea->addSubview(backgroundImageView_);

    flowerImageView_ = UIViewFrame::initWithSize<kit::ImageView>({kResultPageFlowerWidth, kResultPageFlowerHeight});
    flowerImageView_->setImage(LumoBundleImage::named("Task_bg_Color_"));
    flowerImageView_->setCenter({width / 2, kStarViewHeight / 2});
    flowerImageView_->setHidden(true);
    starArea->addSubview(flowerImageView_);

    verdictLabel_ = resultPageLabel(verdictOfStars(stars), 18, kFailureVerdictColor);
    verdictLabel_->setFrame({0, 0, width, kResultPageVerdictHeight});
    verdictLabel_->setTextAlignment(kit::TextAlignment::Center);
    UIViewFrame::setPosition(*verdictLabel_, {width / 2, kStarViewHeight}, {0.5, 1});
    starArea->addSubview(verdictLabel_);
    // A failed level ends here: no star row is made, no timer starts, and the verdict keeps its
    // failure colour.
    if (stars < 1)
        return starArea;

    verdictLabel_->setTextColor(kVerdictColor);
    auto row = createEmptyStarsWithStarNumber(stars);
    // The row and the background picture are both children of `starArea`, so the centre can be
    // copied without converting coordinates.
    row->setCenter(backgroundImageView_->center());
    starArea->addSubview(row);
    // The count restarts together with the timer, and an older timer is stopped first. Two timers
    // running at once would both add to the same count.
    totalStarNumber_ = 0;
    if (timer_)
        timer_->invalidate();
    // The timer holds the page only weakly, so it does not keep a closed page alive. If the page
    // is gone by a tick, the timer ends itself.
    timer_ = foundation::Timer::scheduled(kStarInterval, true, [weak = std::weak_ptr(self())](foundation::Timer& timer) {
        if (auto screen = weak.lock())
            screen->starAnimation();
        else
            timer.invalidate();
    });
    return starArea;
}

std::shared_ptr<kit::View> LumoAdvantureResultViewController::createEmptyStarsWithStarNumber(long long)
{
    starView_ = UIViewFrame::initWithSize<kit::View>({kStarRowWidth, kStarRowHeight});
    for (int i = 0; i < 3; ++i) {
        auto star = UIViewFrame::initWithSize<kit::ImageView>({kStarSize, kStarSize});
        star->setImage(LumoBundleImage::named("rush_icon_star04"));
        // The centres lie at 1/6, 3/6 and 5/6 of the row's width, the middles of three equal
        // parts. `starAnimation` uses the same formula, so each earned star lands exactly on its
        // empty one.
        star->setCenter({kStarRowWidth / 6 * (2 * i + 1), kStarRowHeight / 2});
        starView_->addSubview(star);
    }
    return starView_;
}

// One tick of the star timer. Each call adds a single star, and the call after the last star ends
// the animation. With two stars, ticks 1 and 2 add them and tick 3 stops the timer; with three,
// tick 4 also shows the flower picture.
void LumoAdvantureResultViewController::starAnimation()
{
    // Without a result or a star row there is nothing to animate, so the timer is stopped rather
    // than left ticking.
    if (!resultInfo_ || !starView_) {
        if (timer_)
            timer_->invalidate();
        return;
    }
    const long long stars = std::min(resultInfo_->starNumber, 3LL);
    if (totalStarNumber_ < stars) {
        auto star = UIViewFrame::initWithSize<kit::ImageView>({kStarSize, kStarSize});
        star->setImage(LumoBundleImage::named("rush_icon_star05"));
        star->setCenter({UIViewFrame::width(*starView_) / 6 * static_cast<double>(2 * totalStarNumber_ + 1),
            kStarRowHeight / 2});
        starView_->addSubview(star);
        ++totalStarNumber_;
        return;
    }
    if (resultInfo_->starNumber > 2 && flowerImageView_)
        flowerImageView_->setHidden(false);
    if (timer_)
        timer_->invalidate();
}

std::shared_ptr<kit::View> LumoAdvantureResultViewController::createScoreView()
{
    const double width = resultPageWidth();
    auto scores = UIViewFrame::initWithSize<kit::View>({width, kScoreViewHeight});
    // The columns start 125 left and 15 right of the middle. On a screen 375 wide that is 62.5 and
    // 202.5, and labels 130 wide leave 10 between the columns.
    const double x0 = width / 2 - kResultPageScoreLeftOffset;
    const double x1 = x0 + kResultPageScoreColumnGap;
    // Takes the label's bottom edge instead of its top, so that the score label, 24 high for its
    // large digits, ends on the same line as its neighbour of 15.
    const auto add = [&scores](const std::string& text, double left, double bottom, double height) {
        auto label = resultPageLabel(text, 13, kScoreTextColor);
        label->setTextAlignment(kit::TextAlignment::Left);
        label->setFrame({left, bottom - height, kResultPageScoreLabelWidth, height});
        scores->addSubview(label);
        return label;
    };
    const std::string score = std::to_string(resultInfo_->score);
    scoreLabel_ = add(LumoLocalizedString::localizedFormat("本次成绩：%@分", {score}), x0, 44, 24);
    add(LumoLocalizedString::localizedFormat("最佳成绩：%i分", {std::to_string(resultInfo_->bestScore)}), x1, 44, 15);
    add(LumoLocalizedString::localizedFormat("本次答对：%i道题", {std::to_string(resultInfo_->correctNumber)}), x0, 67, 15);
    add(LumoLocalizedString::localizedFormat("最佳答对：%i道题", {std::to_string(resultInfo_->bestCorrectNumber)}), x1, 67, 15);

    graphics::TextAttributes look;
    look.font = graphics::Font::system(13);
    look.foregroundColor = kScoreTextColor;
    graphics::AttributedString text(scoreLabel_->text(), look);
    graphics::TextAttributes digits;
    digits.font = graphics::Font::system(24);
    digits.foregroundColor = resultInfo_->starNumber > 0 ? kScoreGreen : kScoreOrange;
    // The range counts UTF-16 units. For a score of 85 it starts at 5 and covers 2, so the words
    // before the digits and the unit after them keep the small font.
    text.addAttributes(digits, {kResultPageScoreDigitsStart, foundation::utf16Length(score)});
    scoreLabel_->setAttributedText(text);
    return scores;
}

// --- The table -----------------------------------------------------------------------------------

long LumoAdvantureResultViewController::numberOfRows(kit::TableView&, long)
{
    // Returns 0 until the first answer has come, since the table may ask for its rows before that.
    return resultInfo_ ? static_cast<long>(resultInfo_->answerAnalysisInfos.size()) : 0;
}

std::shared_ptr<kit::TableViewCell> LumoAdvantureResultViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The sign is tested before `row` is used: a negative index turns into a huge number when
    // cast.
    if (!resultInfo_ || indexPath.row < 0 || row >= resultInfo_->answerAnalysisInfos.size())
        return nullptr;
    // A new cell is made for each request instead of reusing an old one, so no state is left over
    // from another row.
    auto cell = LumoAdvantureResultCell::initWithAnswerAnalysisInfo(resultInfo_->answerAnalysisInfos[row], indexPath);
    cell->setDelegate(self());
    return cell;
}

std::optional<double> LumoAdvantureResultViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A card without a record still gets a height, that of an empty cell, because the measuring
    // call below needs an actual record.
    if (!resultInfo_ || indexPath.row < 0 || row >= resultInfo_->answerAnalysisInfos.size()
        || !resultInfo_->answerAnalysisInfos[row])
        return LumoAdvantureResultCell::kEmptyHeight;
    return LumoAdvantureResultCell::cellHeightWithAnswerAnalysisInfo(*resultInfo_->answerAnalysisInfos[row]);
}

void LumoAdvantureResultViewController::willDisplayCell(kit::TableView& tableView, kit::TableViewCell&, const kit::IndexPath&)
{
    stackRowsTopDown(tableView);
}

void LumoAdvantureResultViewController::stackRowsTopDown(kit::TableView& tableView)
{
    // A card's legend may run into the top of the card below it (cells do not clip), and the
    // table puts each new cell behind the others: keep every card above the ones below it,
    // whichever way the table was scrolled.
    std::vector<kit::TableViewCell*> cells;
    for (const auto& subview : tableView.subviews())
        if (auto* cell = dynamic_cast<kit::TableViewCell*>(subview.get()))
            cells.push_back(cell);
    // Sorted from top to bottom and then sent to the back in turn, so the lowest card ends up
    // furthest back. For cards A, B and C down the page, the order from back to front becomes C,
    // B, A. The cells are collected first because sending one back changes the order of the
    // subviews.
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return UIViewFrame::y(*a) < UIViewFrame::y(*b); });
    for (auto* cell : cells)
        tableView.sendSubviewToBack(cell);
}

// --- Actions -------------------------------------------------------------------------------------

void LumoAdvantureResultViewController::didClickAnswerAnalysisButton(
    kit::Button& button, const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo)
{
    // The analysis opens only after at least one star. Before that, or while no result is there,
    // the tap brings up a message.
    if (!resultInfo_ || resultInfo_->starNumber < 1) {
        UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kAnalysisGateMessage));
        return;
    }
    auto* navigation = navigationController();
    if (!navigation || !answerAnalysisInfo)
        return;
    const auto& infos = resultInfo_->answerAnalysisInfos;
    // Finds the card by pointer, not by content. Its position is passed on because a record made
    // on the device holds the answers of all cards and needs the position to find its own list.
    const auto found = std::find(infos.begin(), infos.end(), answerAnalysisInfo);
    const auto position = static_cast<std::size_t>(found - infos.begin());
    auto analysis = LumoAdvantureAnalysisViewController::initWithAnswerAnalysisInfo(answerAnalysisInfo, position);
    analysis->setIndex(button.tag());
    navigation->pushViewController(analysis, true);
}

void LumoAdvantureResultViewController::clickBottomButton(kit::Control& sender)
{
    if (sender.tag() == RetryTag)
        retry();
    else if (sender.tag() == NextTag)
        enterNextLevel();
}

// In a task or class, goes back to the summary already on the stack, or pushes a new one that is
// given the same entry context. Otherwise it only posts a notification with the level's id and
// leaves the navigation to its receiver.
void LumoAdvantureResultViewController::retry()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (isTaskOrClassContext()) {
        if (isHadViewControllerWithName(kSummaryClassName)) {
            const auto index = LumoCommonMethod::getViewControllerIndexWithName(kSummaryClassName, navigation->viewControllers());
            navigation->popToViewController(navigation->viewControllers()[index].get(), true);
            return;
        }
        auto summary = LumoAdvantureSummaryViewController::initWithAdvantureId(advantureId_, stageId_);
        summary->activityCompleteInfo = activityCompleteInfo;
        navigation->pushViewController(summary, true);
        return;
    }
    LumoAdvantureViewController::postAdvantureNotification(
        LumoAdvantureViewController::NotificationReEnterCurrentAdvanture, *navigation, stageId_);
}

// Asks for the next level behind a loading overlay. Nothing moves here; `nextLevelAnswered`
// decides once the answer is in.
void LumoAdvantureResultViewController::enterNextLevel()
{
    std::shared_ptr<kit::ProgressHUD> hud;
    if (auto window = kit::Application::shared().keyWindow()) {
        hud = kit::ProgressHUD::showAddedTo(*window, true);
        hud->setLabelText(LumoLocalizedString::localized(kLoadingText));
        hud->setMargin(kOverlayMargin);
        hud->setRemoveFromSuperViewOnHide(true);
    }
    // Shared by the success and failure handlers. It holds its own reference to the overlay and
    // tolerates there being none, as when the application has no key window.
    const auto hide = [hud] {
        if (hud)
            hud->hide(true);
    };
    std::weak_ptr<LumoAdvantureResultViewController> weak = self();
    keep(LumoSharedRequestForAdvanture::GetAdvantureNextQuestByGameId(
        advantureId_, stageId_,
        [weak, hide](const foundation::Json& answer) {
            // Hidden before the page is looked up, so the overlay goes even if the page no longer
            // exists.
            hide();
            if (auto screen = weak.lock())
                screen->nextLevelAnswered(answer);
        },
        [hide](const net::Error&, bool) { hide(); }));
}

// Sorts the answer into three cases: a locked next level gives a message, an open one posts a
// notification, and no further level brings up an alert that offers the way home.
void LumoAdvantureResultViewController::nextLevelAnswered(const foundation::Json& answer)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto next = LumoAdvantureNextQuestInfo::initNextQuestInfoWithDictionary(answer);
    // A null game id is no further level: the record would read it as 0.
    const bool hasNext = next->summaryInfo && next->summaryInfo->advantureId.hasValue()
        && !foundation::JsonReader(answer)["result"]["gameId"].isNothing();
    if (hasNext && next->summaryInfo->isLocked) {
        UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kLockedNextMessage));
        return;
    }
    if (hasNext) {
        // The notification carries the id of the level just played, not that of the next one.
        LumoAdvantureViewController::postAdvantureNotification(
            LumoAdvantureViewController::NotificationEnterNextAdvanture, *navigation, stageId_);
        return;
    }
    // The home page's place in the stack is noted before the alert appears and used when it is
    // confirmed. If no such page is found, the range check in `popWithoutAnimationToIndex` has the
    // last word.
    passes_ = {LumoCommonMethod::getViewControllerIndexWithName(kHomeClassName, navigation->viewControllers())};
    noMoreLevelsAlert_ = kit::AlertController::alert("", LumoLocalizedString::localized(kNoMoreLevelsMessage),
        LumoLocalizedString::localized("取消"), {LumoLocalizedString::localized("确定")});
    noMoreLevelsAlert_->setTag(kNoMoreLevelsAlertTag);
    noMoreLevelsAlert_->setDelegate(std::shared_ptr<kit::AlertDelegate>(self()));
    noMoreLevelsAlert_->show();
}

void LumoAdvantureResultViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    // Button 0 is the cancel button, so index 1 is the confirming one. The tag keeps other alerts
    // from triggering the jump.
    if (alert.tag() != kNoMoreLevelsAlertTag || index != 1 || passes_.empty())
        return;
    popWithoutAnimationToIndex(passes_.front());
}

void LumoAdvantureResultViewController::popWithoutAnimationToIndex(std::size_t index)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    // An index at or past the end means there is no such page, and the stack is left as it is.
    if (index < stack.size())
        navigation->popToViewController(stack[index].get(), false);
}

void LumoAdvantureResultViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kCloseItemType)
        return;
    if (auto* navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        const auto index = LumoCommonMethod::getViewControllerIndexWithName(kSummaryClassName, stack);
        // If no summary is on the stack, the index fails this test and the tap has no effect.
        if (index < stack.size())
            navigation->popToViewController(stack[index].get(), true);
    }
}

// In a task the page goes back to the task list, in a class to the class page, passing over the
// level pages in between. In other contexts, or if the target is not on the stack, nothing is
// popped here.
void LumoAdvantureResultViewController::clickBackBarButtonItem(kit::Button&)
{
    auto* navigation = navigationController();
    if (!navigation || !isTaskOrClassContext())
        return;
    const char* name = contextType() == LumoActivityCodes::kOriginTask ? kTaskListClassName : kClassDetailClassName;
    const auto& stack = navigation->viewControllers();
    const auto index = LumoCommonMethod::getViewControllerIndexWithName(name, stack);
    if (index < stack.size())
        navigation->popToViewController(stack[index].get(), true);
}
