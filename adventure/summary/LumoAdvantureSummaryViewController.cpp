/*
 * Loads one level's summary and shows it as a table with a cover header, up to three text or
 * course sections and a bar of buttons below. The list base asks for the data, and
 * parseResultWithJson turns the answer into the header, the bar and `sectionInfos_`, from which
 * the table callbacks then build their views. Button taps go through clickCustomButton to
 * pushScreen, which notes whether the summary must be loaded again when it reappears. Callbacks
 * hold the screen weakly, so a pending request or a button does not keep it alive.
 */
#include "adventure/summary/LumoAdvantureSummaryViewController.h"

#include "adventure/LumoSharedRequestForAdvanture.h"
#include "adventure/summary/LumoAdvantureDiscussViewController.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"
#include "adventure/summary/LumoAdvantureSummaryContentCell.h"
#include "adventure/summary/LumoAdvantureSummaryCourseCell.h"
#include "adventure/summary/LumoAdvantureSummaryHeaderCell.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoSharedRequestForComment.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"

#include <utility>

namespace {

// A game id of null counts as none.
foundation::Value lumoSummaryGivenId(foundation::Value id)
{
    return id.isNull() ? foundation::Value() : std::move(id);
}

} // namespace

LumoAdvantureSummaryViewController::LumoAdvantureSummaryViewController(
    foundation::Value advantureId, foundation::Value stageId)
    : advantureId_(lumoSummaryGivenId(std::move(advantureId))), stageId_(std::move(stageId))
{
    // The summary comes as a single answer, so neither pulling down nor pushing up has a page to
    // load.
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
}

std::shared_ptr<LumoAdvantureSummaryViewController> LumoAdvantureSummaryViewController::initWithAdvantureId(
    foundation::Value advantureId, foundation::Value stageId)
{
    return std::make_shared<LumoAdvantureSummaryViewController>(std::move(advantureId), std::move(stageId));
}

std::shared_ptr<LumoAdvantureSummaryViewController> LumoAdvantureSummaryViewController::self()
{
    // Works only once a shared_ptr owns the screen, so it must not be called from the constructor;
    // initWithAdvantureId makes the screen that way.
    return std::static_pointer_cast<LumoAdvantureSummaryViewController>(shared_from_this());
}

void LumoAdvantureSummaryViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoAdvantureSummaryViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    selectStyleNone(true);
    setTitle(LumoLocalizedString::localized("闯关"));
}

void LumoAdvantureSummaryViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // Asked on each appearance, so that comments written in the discussion are counted on return.
    // On the first one there may be no discussion button yet; createBottomView asks again once it
    // exists.
    queryCommentNumber();
    // Back from playing the level or from its result: the level's state may have changed.
    if (reloadsOnReturn_) {
        // Cleared before loading, so one return causes one reload.
        reloadsOnReturn_ = false;
        requestForTheFirstTime();
    }
}

// --- Loading ------------------------------------------------------------------------------------

void LumoAdvantureSummaryViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    std::weak_ptr<LumoAdvantureSummaryViewController> weak = self();
    // The ids are copied into the closure, so the request can be made without touching the screen.
    // The page number is ignored, since the summary has no pages.
    queryPage(isLoadMore,
        [weak, advantureId = advantureId_, stageId = stageId_](std::int64_t, PageSuccess success, PageFailure failure) {
            auto transfer = LumoSharedRequestForAdvanture::GetQuestFirstedPageInfoNew(
                advantureId, stageId, std::move(success), std::move(failure));
            // If the screen has gone in the meantime, the transfer is not kept and ends with this
            // scope.
            if (auto screen = weak.lock())
                screen->keep(std::move(transfer));
        });
}

void LumoAdvantureSummaryViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    summaryInfo_ = LumoAdvantureSummaryInfo::initWithDictionary(foundation::JsonReader(json)["result"].json());
    // Without an entry context the origin is 0. Opened from a task or a class, the screen takes
    // the game id from the answer in place of the one it was given, even if the answer has none.
    // Later taps and reloads then use that id.
    const unsigned long long origin = activityCompleteInfo ? activityCompleteInfo->interfaceTargetype : 0;
    if (origin == LumoActivityCodes::kOriginTask || origin == LumoActivityCodes::kOriginClass)
        advantureId_ = summaryInfo_->advantureId.isNothing() ? foundation::Value() : foundation::Value(summaryInfo_->advantureId);

    const auto& table = tableView();
    table->setTableHeaderView(LumoAdvantureSummaryHeaderCell::initWithSummaryInfo(*summaryInfo_));

    // A summary loaded again replaces the bar of the earlier one.
    if (bottomView_) {
        bottomView_->removeFromSuperview();
        // Gives the table back the height that the old bar took. With a table of 500 and a bar of
        // 50, the first load leaves 450; a reload goes back to 500 and then to 450. Without this
        // step the table would shrink by 50 at each reload.
        UIViewFrame::setHeight(*table, UIViewFrame::height(*table) + UIViewFrame::height(*bottomView_));
    }
    // Needs `summaryInfo_` to be set already, because the passed state decides the buttons.
    bottomView_ = createBottomView();
    // The bar's bottom edge goes where the table ends at full height, so this must come before the
    // table is shortened below. In the other order the bar would sit one bar height too high.
    UIViewFrame::setPosition(*bottomView_, {0, UIViewFrame::height(*table)}, {0, 1});
    view()->addSubview(bottomView_);
    UIViewFrame::setHeight(*table, UIViewFrame::height(*table) - UIViewFrame::height(*bottomView_));

    sectionInfos_ = sectionInfosOfSummary(*summaryInfo_);
    // The list base reloads the table.
}

// Only sections with content get an entry, so a section number does not tell its type: without an
// introduction, section 0 is the target. The table callbacks therefore look up the type and name
// in the entry.
foundation::Json LumoAdvantureSummaryViewController::sectionInfosOfSummary(const LumoAdvantureSummaryInfo& summaryInfo)
{
    foundation::Json sections = foundation::Json::array();
    const auto add = [&sections](SectionType type, const char* name) {
        // The inner braces become a JSON object of two keys. The type is stored as a number, which
        // cellForSection reads back and compares with the enum.
        sections.push_back({{"type", long(type)}, {"name", LumoLocalizedString::localized(name)}});
    };
    if (!summaryInfo.stageIntro.empty())
        add(Intro, "关卡说明");
    if (!summaryInfo.stageTarget.empty())
        add(Target, "关卡目标");
    if (!summaryInfo.summaryCourseInfos.empty())
        add(Courses, "课程列表");
    return sections;
}

// --- Bottom bar ---------------------------------------------------------------------------------

std::shared_ptr<kit::View> LumoAdvantureSummaryViewController::createBottomView()
{
    const double width = UIViewFrame::width(*view());
    auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kBottomBarHeight});
    bar->setBackgroundColor(graphics::Color::white());
    bar->addSubview(LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness}));

    struct Descriptor {
        std::string title;
        graphics::Color backgroundColor;
        int tag;
    };
    const graphics::Color theme = LumoKitStyle::themeColor();
    // A level that has been passed gets a different start title and a third button for its result.
    const bool passed = summaryInfo_ && summaryInfo_->isPassed;
    std::vector<Descriptor> descriptors{
        {LumoLocalizedString::localized(passed ? "重闯本关" : "开始闯关"), theme, StartTag},
        {LumoLocalizedString::localized(LumoSimpleButton::kDarkTitle), graphics::Color::white(), DiscussTag},
    };
    if (passed)
        descriptors.push_back({LumoLocalizedString::localized("结果查询"), theme, ResultTag});

    const double count = double(descriptors.size());
    // There is one gap more than there are buttons. With a width of 320 and a gap of 10, for
    // example, two buttons are (320 - 30) / 2 = 145 wide and three are (320 - 40) / 3, about 93.3.
    const double buttonWidth = (width - kButtonGap * (count + 1)) / count;
    double x = kButtonGap;
    for (const auto& descriptor : descriptors) {
        auto button = customButtonWithTitle(descriptor.title, "", descriptor.backgroundColor, buttonWidth);
        button->layer().setBorderWidth(kButtonBorderWidth);
        button->layer().setBorderColor(kButtonBorderColor);
        button->setTag(descriptor.tag);
        UIViewFrame::setPosition(*button, {x, kBottomBarHeight / 2}, {0, 0.5});
        x += buttonWidth + kButtonGap;
        bar->addSubview(button);
        // Remembered so that the comment count can be written on it later. A new bar replaces the
        // reference, and a late answer goes to the button now shown.
        if (descriptor.tag == DiscussTag)
            discussButton_ = button;
    }
    // The new button starts with an empty subtitle, so the count is fetched for it again.
    queryCommentNumber();
    return bar;
}

std::shared_ptr<LumoSimpleButton> LumoAdvantureSummaryViewController::customButtonWithTitle(
    const std::string& title, const std::string& subTitle, graphics::Color backgroundColor, double buttonWidth)
{
    auto button = LumoSimpleButton::initWithSize({buttonWidth, kButtonHeight});
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(backgroundColor), kit::ControlStates::Normal);
    button->setTitle(title);
    button->setSubTitle(subTitle);
    // The screen holds the button through its bar, so a strong reference in the action would form
    // a cycle and neither would be freed.
    std::weak_ptr<LumoAdvantureSummaryViewController> weak = self();
    button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
        if (auto screen = weak.lock())
            screen->clickCustomButton(control);
    });
    return button;
}

// Fetches the number of comments on the level and writes it under the discussion button's title, a
// count of 12 as "(12)". On failure nothing is reported and the subtitle stays as it was.
void LumoAdvantureSummaryViewController::queryCommentNumber()
{
    std::weak_ptr<LumoAdvantureSummaryViewController> weak = self();
    keep(LumoSharedRequestForComment::GetCommentNumberWithTargetType(
        kCommentTargetType, stageId_,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            // The answer can arrive after the screen has gone or before its first bar has been
            // built; in both cases there is nothing to label.
            if (!screen || !screen->discussButton_)
                return;
            const int count = foundation::JsonReader(answer)["result"].intValue();
            screen->discussButton_->setSubTitle(LumoLocalizedString::fill("(%i)", {std::to_string(count)}));
        },
        [](const net::Error&, bool) {}));
}

void LumoAdvantureSummaryViewController::clickCustomButton(kit::Control& sender)
{
    switch (sender.tag()) {
    case StartTag: {
        // Safe form: a locked level is not started from its summary, whoever opened it.
        if (summaryInfo_ && summaryInfo_->isLocked) {
            UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kLockedMessage));
            return;
        }
        // Both instance ids stay empty here: the play screen is opened for the level, not for an
        // earlier attempt.
        LumoAdvantureLevelOpener::Level level;
        level.advantureId = advantureId_;
        level.stageId = stageId_;
        level.examCellType = 0;
        level.activityCompleteInfo = activityCompleteInfo;
        pushScreen(LumoAdvantureLevelOpener::playScreen(level), true);
        return;
    }
    case DiscussTag: {
        auto discussion = LumoAdvantureDiscussViewController::initWithAdvantureId(advantureId_, stageId_);
        discussion->summaryInfo = summaryInfo_;
        // No reload is needed after a discussion: it can change the comment count, and
        // viewWillAppear asks for that anyway.
        pushScreen(discussion, false);
        return;
    }
    // This button exists only for a passed level. The level instance is left unset, and only the
    // game instance goes along with the two ids.
    case ResultTag: {
        LumoAdvantureLevelOpener::Level level;
        level.advantureId = advantureId_;
        level.stageId = stageId_;
        level.advantureInstanceId = advantureInstanceId;
        pushScreen(LumoAdvantureLevelOpener::resultScreen(level), true);
        return;
    }
    default:
        return;
    }
}

// Does nothing for a null screen, which is what the opener returns without a maker, or outside a
// navigation controller. The reload mark is then left alone too, since the summary was never
// covered.
void LumoAdvantureSummaryViewController::pushScreen(const std::shared_ptr<kit::ViewController>& screen, bool reloadsOnReturn)
{
    kit::NavigationController* navigation = navigationController();
    if (!screen || !navigation)
        return;
    // A reload already due is kept: pushing a screen that needs none cannot cancel it.
    reloadsOnReturn_ = reloadsOnReturn_ || reloadsOnReturn;
    navigation->pushViewController(screen, true);
}

// --- Table --------------------------------------------------------------------------------------

long LumoAdvantureSummaryViewController::numberOfSections(kit::TableView&) { return long(sectionInfos_.size()); }

long LumoAdvantureSummaryViewController::numberOfRows(kit::TableView&, long) { return 1; }

// Builds a new cell at each call from the stored summary and keeps none. A negative section, one
// past the end or a summary not yet loaded gives a plain empty cell.
std::shared_ptr<kit::TableViewCell> LumoAdvantureSummaryViewController::cellForSection(long section) const
{
    const foundation::JsonReader entry = foundation::JsonReader(sectionInfos_).at(std::size_t(section));
    if (!summaryInfo_ || section < 0 || entry.isAbsent())
        return std::make_shared<kit::TableViewCell>();
    switch (entry["type"].integerValue()) {
    case Intro:
        return LumoAdvantureSummaryContentCell::initWithContent(summaryInfo_->stageIntro.str());
    case Target:
        return LumoAdvantureSummaryContentCell::initWithContent(summaryInfo_->stageTarget.str());
    case Courses:
        return LumoAdvantureSummaryCourseCell::initWithSummaryCourseInfos(summaryInfo_->summaryCourseInfos);
    default:
        return std::make_shared<kit::TableViewCell>();
    }
}

std::shared_ptr<kit::TableViewCell> LumoAdvantureSummaryViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    return cellForSection(indexPath.section);
}

std::optional<double> LumoAdvantureSummaryViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // Builds a cell just to measure it. The row's own cell comes from the same function and data,
    // so the two heights match, at the cost of laying out each section twice.
    return UIViewFrame::height(*cellForSection(indexPath.section));
}

std::optional<double> LumoAdvantureSummaryViewController::heightForHeader(kit::TableView&, long)
{
    return kSectionHeaderHeight;
}

std::shared_ptr<kit::View> LumoAdvantureSummaryViewController::viewForHeader(kit::TableView& table, long section)
{
    // Two points wider than the table; the lines below are measured from this width.
    const double width = UIViewFrame::width(table) + 2;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kSectionHeaderHeight});
    header->setBackgroundColor(graphics::Color::white());
    const graphics::Color theme = LumoKitStyle::themeColor();

    const std::string name = foundation::JsonReader(sectionInfos_).at(std::size_t(section))["name"].stringValue();
    const graphics::Font font = graphics::Font::system(kSectionNameFontSize);
    auto label = std::make_shared<kit::Label>();
    UILabelResize::setText(*label, name, font, theme, graphics::TextAlignment::Left);
    // The label starts without a frame, so it takes its measured size before it is placed;
    // centring it at half the header's height depends on that size.
    UIViewFrame::setSize(*label, UILabelResize::measuredSize(name, width, font));
    UIViewFrame::setPosition(*label, {kSectionInset, kSectionHeaderHeight / 2}, {0, 0.5});
    header->addSubview(label);

    const double nameWidth = UIViewFrame::width(*label);
    // The coloured line is exactly as wide as the name, and the thin one continues from its end.
    // With an inset of 10, a name of 60 and a table of 320, for example, the thin line runs from
    // 70 for 322 - 10 - 70 = 242 points.
    auto accent = LumoLineView::initWithSize({nameWidth, 1}, theme);
    UIViewFrame::setPosition(*accent, {kSectionInset, kSectionHeaderHeight}, {0, 1});
    header->addSubview(accent);
    const double lineStart = kSectionInset + nameWidth;
    // A name that fills the header would make the remaining width negative, so it is held at 0.
    auto line = LumoLineView::initWithSize({std::max(0.0, width - kSectionInset - lineStart), LumoKitStyle::kLineThickness});
    UIViewFrame::setPosition(*line, {lineStart, kSectionHeaderHeight}, {0, 1});
    header->addSubview(line);
    return header;
}
