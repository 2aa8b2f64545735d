/*
 * Shows one Exam record as a table with a single row, which holds both cards and the start button.
 * viewDidLoad reads the record for the title and cellForRow reads it again for the content, so
 * surveyDetail has to be set before the view loads. Both cellForRow and heightForRow go through
 * creatTheSurveyDetailViewWithIndex, so the row's height follows from the same layout that is
 * displayed. A missing record is allowed: its texts are empty and the wording is that of a vote.
 */
#include "exam/lists/SurveyDetailViewController.h"

#include "exam/answering/ExamAnswerViewController.h"
#include "foundations/exam/records/Exam.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <cmath>

namespace {

const bool surveyDetailScreenRegistered = (foundation::registerClasses<SurveyDetailViewController>(), true);

constexpr double kSurveyDetailBarsHeight = 64;
constexpr double kSurveyDetailHeadingHeight = 33;
constexpr double kSurveyDetailTimeHeight = 21;

graphics::Color surveyDetailGrey(double level) { return graphics::Color::rgb(level, level, level); }

// Clipping goes with the corner radius: it keeps whatever is placed inside the card from showing
// outside the rounded corners.
std::shared_ptr<kit::View> surveyDetailCard(const kit::Rect& frame)
{
    auto card = std::make_shared<kit::View>(frame);
    card->setBackgroundColor(graphics::Color::white());
    card->layer().setCornerRadius(5);
    card->setClipsToBounds(true);
    return card;
}

} // namespace

bool SurveyDetailViewController::isSurvey() const
{
    // Without a record this is false. The title and the start button both ask here, so their
    // wording agrees.
    return surveyDetail && surveyDetail->examType.integerValue() == kSurveyType;
}

void SurveyDetailViewController::viewDidLoad()
{
    (void)surveyDetailScreenRegistered;
    kit::ViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized(isSurvey() ? "调研详情" : "投票详情"));
    const kit::Size screen = kit::Screen::main().size();
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, screen.width, screen.height - kSurveyDetailBarsHeight}, kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(surveyDetailGrey(239));
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // shared_from_this needs a screen already owned by a shared_ptr, so this set-up cannot move
    // into the constructor.
    const auto me = std::static_pointer_cast<SurveyDetailViewController>(shared_from_this());
    tableView_->setDataSource(me);
    tableView_->setDelegate(me);
    view()->addSubview(tableView_);
    // The reload comes after the data source and delegate are set, because the row and its height
    // come from them.
    tableView_->reloadData();
}

std::shared_ptr<kit::View> SurveyDetailViewController::creatTheSurveyDetailViewWithIndex(long)
{
    const double width = kit::Screen::main().size().width;
    // Whole points only: a width of 375 gives 355 with margins of 10, and 414.5 gives 394 with
    // margins of 10.25. The height stays 0 until both cards have been measured.
    const double c = std::trunc(width - 20);
    auto detail = std::make_shared<kit::View>(kit::Rect{(width - c) / 2, 20, c, 0});
    detail->setBackgroundColor(graphics::Color::clear());

    const std::string topic = surveyDetail ? surveyDetail->topic.str() : std::string();
    auto topicLabel = UILabelResize::initResizeLabelWithText(topic, c - 20, graphics::Font::system(17));
    topicLabel->setTextColor(surveyDetailGrey(64));
    // Only the origin changes; the size measured for the wrapped topic is kept, and everything
    // below is placed from its height.
    topicLabel->setFrame({{10, 10}, topicLabel->frame().size});
    const double topicHeight = topicLabel->frame().height();

    // A topic 20 points high gives a head card of 20 + 20 + 21 = 61, with the clock at y = 38 and
    // the time at y = 35. The card is added before the labels so that it lies behind them.
    const double headHeight = topicHeight + 20 + kSurveyDetailTimeHeight;
    detail->addSubview(surveyDetailCard({0, 0, c, headHeight}));
    detail->addSubview(topicLabel);
    auto clock = std::make_shared<kit::ImageView>(kit::Rect{10, topicHeight + 18, 15, 15});
    clock->setImage(LumoBundleImage::named("icon_time2_"));
    detail->addSubview(clock);
    auto time = std::make_shared<kit::Label>(kit::Rect{30, topicHeight + 15, 200, kSurveyDetailTimeHeight});
    time->setFont(graphics::Font::system(12));
    time->setTextColor(surveyDetailGrey(170));
    time->setTextAlignment(kit::TextAlignment::Left);
    time->setBackgroundColor(graphics::Color::clear());
    time->setText(LumoLocalizedString::localizedFormat("%@～%@",
        {surveyDetail ? surveyDetail->startTime.str() : std::string(),
            surveyDetail ? surveyDetail->endTime.str() : std::string()}));
    detail->addSubview(time);

    auto heading = std::make_shared<kit::Label>(kit::Rect{10, 10, c - 20, kSurveyDetailHeadingHeight});
    heading->setFont(graphics::Font::system(17));
    heading->setTextColor(graphics::Color::black());
    heading->setTextAlignment(kit::TextAlignment::Left);
    heading->setText(LumoLocalizedString::localized("详情描述"));
    auto divider = std::make_shared<kit::ImageView>(kit::Rect{0, kSurveyDetailHeadingHeight + 20, c, 0.5});
    divider->setImage(LumoBundleImage::named("btn_line_qian_"));
    const std::string abouts = surveyDetail ? surveyDetail->abouts.str() : std::string();
    auto about = UILabelResize::initResizeLabelWithText(abouts, c - 20, graphics::Font::system(15));
    about->setTextColor(surveyDetailGrey(170));
    // This frame is relative to the description card, whereas the topic and time are placed
    // relative to the whole detail view.
    about->setFrame({{10, kSurveyDetailHeadingHeight + 30 + 0.5}, about->frame().size});
    // The text starts at 33 + 30.5 = 63.5, and the total adds 83.5 to its height, which leaves 20
    // points free under it. A text of 36 points makes a card of 119.5.
    const double descriptionHeight = kSurveyDetailHeadingHeight + 50 + 0.5 + about->frame().height();
    auto description = surveyDetailCard({0, headHeight + 18, c, descriptionHeight});
    description->addSubview(heading);
    description->addSubview(divider);
    description->addSubview(about);
    detail->addSubview(description);

    // With a head card of 61 and a description card of 119.5 the height is 220.5. The second card
    // ends at 61 + 18 + 119.5 = 198.5, so 22 points remain below it.
    detail->setFrame({(width - c) / 2, 20, c, headHeight + descriptionHeight + 40});
    return detail;
}

long SurveyDetailViewController::numberOfRows(kit::TableView&, long) { return 1; }

std::shared_ptr<kit::TableViewCell> SurveyDetailViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(surveyDetailGrey(239));
    // The members are replaced each time a cell is built, so their accessors return the parts of
    // the latest one.
    detailView_ = creatTheSurveyDetailViewWithIndex(indexPath.row);
    cell->contentView()->addSubview(detailView_);

    const double width = kit::Screen::main().size().width;
    // The y position counts from the top of the cell, while the detail view itself starts at 20.
    // For a detail height of 220.5 the button is at 244.5, which is 4 points below that view's end
    // at 240.5.
    startButton_ = std::make_shared<kit::Button>(kit::Rect{(width - kStartButtonWidth) / 2,
        detailView_->frame().height() + 24, kStartButtonWidth, kStartButtonHeight});
    startButton_->setBackgroundImage(LumoBundleImage::named("bg_start_").resizable({10, 10, 10, 10}));
    startButton_->titleLabel()->setFont(graphics::Font::boldSystem(20));
    startButton_->setTitleColor(graphics::Color::white());
    startButton_->setTitle(LumoLocalizedString::localized(isSurvey() ? "开始调研" : "开始投票"));
    startButton_->addTarget(std::static_pointer_cast<SurveyDetailViewController>(shared_from_this()),
        &SurveyDetailViewController::StartingToWork, kit::ControlEvent::TouchUpInside);
    cell->contentView()->addSubview(startButton_);
    return cell;
}

std::optional<double> SurveyDetailViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // Builds a complete detail view just to measure it and leaves detailView_ alone. The extra 100
    // covers the offset of 24, the button's 42 and 34 points of room beneath.
    return creatTheSurveyDetailViewWithIndex(indexPath.row)->frame().height() + 100;
}

void SurveyDetailViewController::StartingToWork(kit::Control&)
{
    // The older record carries no paper: the answering screen fails like a refused start.
    auto answer = std::make_shared<ExamAnswerViewController>();
    answer->isAnswerVC = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(answer, true);
}
