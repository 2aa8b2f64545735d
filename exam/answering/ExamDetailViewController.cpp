/*
 * Lays out the introduction page of one paper and passes that paper on to the answering screen.
 * viewDidLoad builds the page once: a footer with the start button, and above it a scroll view
 * filled by creatExamInfoView. Both builders read examInfo at that moment, so the paper has to be
 * set before the view loads, by takeFlow or directly; a null paper only leaves its texts empty. A
 * tap on the button runs clickStartButton, which gives the paper and its context to a new
 * ExamAnswerViewController and pushes it.
 */
#include "exam/answering/ExamDetailViewController.h"

#include "exam/answering/ExamAnswerViewController.h"
#include "foundations/exam/records/ExamInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/LumoVerticalLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"

#include <array>
#include <string>

namespace {

constexpr graphics::Color kExamDetailNameColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kExamDetailDescColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kExamDetailRowColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kExamDetailSeparatorColor = graphics::Color::rgb(250, 250, 250);
constexpr graphics::Color kExamDetailScrollColor = graphics::Color::rgb(238, 238, 238);

constexpr double kExamDetailBarHeight = 20;
constexpr double kExamDetailMargin = 10;
constexpr double kExamDetailSeparatorHeight = 10;
constexpr double kExamDetailPictureHeight = 145;
constexpr double kExamDetailIconSide = 22;
// Space below each fact row's icon; after the last row it also serves as the bottom margin of the
// information view.
constexpr double kExamDetailRowGap = 15;
constexpr double kExamDetailButtonHeight = 42;
constexpr double kExamDetailButtonCornerRadius = 5;

// One fact line: an image name and its finished, localized text. The icon pointer is not owned, so
// it has to outlive the row; string literals do.
struct ExamDetailRow {
    const char* icon;
    std::string text;
};

std::string examDetailText(const foundation::Value& value) { return value.stringValue(); }

} // namespace

// lumoExamBackTypeTag is not taken from the hand-over, so it keeps the value the opener gave it,
// or 0.
void ExamDetailViewController::takeFlow(const LumoFlowHandOver& handOver)
{
    examInfo = handOver.examInfo;
    activityCompleteInfo = handOver.activityCompleteInfo;
    activityManaInfo = handOver.activityManaInfo;
}

void ExamDetailViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const std::string typeName = examInfo ? examInfo->typeName.str() : std::string();
    setTitle(LumoLocalizedString::localizedFormat("%@简介", {typeName}));

    const kit::Size screen = kit::Screen::main().size();
    // The bars and the footer are subtracted from the full screen height: on a screen 667 high,
    // 667 - 64 - 60 leaves 543 for the scroll view, and the footer starts at y 543.
    const double contentHeight = screen.height - kBarsHeight - kFooterHeight;

    auto footer = createFooterView();
    UIViewFrame::setOrigin(*footer, {(UIViewFrame::width(*view()) - UIViewFrame::width(*footer)) / 2, contentHeight});
    view()->addSubview(footer);

    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, screen.width, contentHeight});
    scrollView_->setBackgroundColor(kExamDetailScrollColor);
    auto infoView = creatExamInfoView();
    UIViewFrame::setOrigin(*infoView, {0, 0});
    scrollView_->addSubview(infoView);
    // Reads the height that creatExamInfoView set as its last step; the extra 20 lets the grey
    // background show below the white view when scrolled to the end.
    scrollView_->setContentSize({screen.width, UIViewFrame::height(*infoView) + 20});
    view()->addSubview(scrollView_);
}

// Stacks the elements from top to bottom. The view starts with height 0, and y carries the top of
// the next free slot, so an element that is left out takes no space and the later ones move up.
std::shared_ptr<kit::View> ExamDetailViewController::creatExamInfoView()
{
    const double width = UIViewFrame::width(*view());
    auto infoView = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    infoView->setBackgroundColor(graphics::Color::white());

    auto accent = std::make_shared<LumoVerticalLineView>();
    accent->setFrame({20, kExamDetailMargin, LumoVerticalLineView::kSize.width, kExamDetailBarHeight});
    infoView->addSubview(accent);
    // The accent bar starts at x 20, so its width plus 30 puts the texts 10 to the right of it.
    // The name, the description and the row icons share this left edge.
    const double x0 = UIViewFrame::width(*accent) + 30;
    const double textWidth = width - 60;

    // A named local, because the name and description references below may bind to it and are used
    // until the end of the function.
    const foundation::Text noText;
    const foundation::Text& name = examInfo ? examInfo->name : noText;
    auto nameLabel = UILabelResize::initResizeLabelWithText(name.str(), textWidth, graphics::Font::system(17));
    nameLabel->setTextColor(kExamDetailNameColor);
    UIViewFrame::setOrigin(*nameLabel, {x0, kExamDetailMargin});
    infoView->addSubview(nameLabel);

    auto separator = LumoLineView::initWithSize({width, kExamDetailSeparatorHeight}, kExamDetailSeparatorColor);
    UIViewFrame::setOrigin(*separator, {0, UIViewFrame::bottom(*nameLabel) + kExamDetailMargin});
    infoView->addSubview(separator);
    double y = UIViewFrame::bottom(*separator) + kExamDetailMargin;

    // Without a picture address the whole block is skipped and the description starts 10 below the
    // separator. With one, the picture is 15 short of both edges and always 145 high, and the
    // description follows 22 below it.
    if (examInfo && !examInfo->descImg.empty()) {
        const double pictureWidth = width - 30;
        auto picture = std::make_shared<kit::ImageView>(
            kit::Rect{(width - pictureWidth) / 2, y, pictureWidth, kExamDetailPictureHeight});
        UIImageViewUrlString::setImageWithUrlString(
            *picture, examInfo->descImg, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
        infoView->addSubview(picture);
        y = UIViewFrame::bottom(*picture) + 22;
    }

    const foundation::Text& desc = examInfo ? examInfo->desc : noText;
    auto descLabel = UILabelResize::initResizeLabelWithText(desc.str(), textWidth, graphics::Font::system(15));
    descLabel->setTextColor(kExamDetailDescColor);
    UIViewFrame::setOrigin(*descLabel, {x0, y});
    infoView->addSubview(descLabel);
    y = UIViewFrame::bottom(*descLabel) + 20;

    // Other paper types, and a null paper, skip the facts, and the view then ends 20 below the
    // description.
    if (examInfo && (examInfo->type == ExamInfo::kExam || examInfo->type == ExamInfo::kPractice)) {
        const std::array<ExamDetailRow, 4> rows{{
            {"icon_Time_",
                LumoLocalizedString::localizedFormat(
                    "时间范围 %@内", {LumoSandglass::timeStringWithSeconds(examInfo->totalTime)})},
            {"icon_fraction_",
                LumoLocalizedString::localizedFormat(
                    "及格分数%@/%@分", {examDetailText(examInfo->passScore), examDetailText(examInfo->totalScore)})},
            {"icon_People_",
                LumoLocalizedString::localizedFormat("已参加%@人", {examDetailText(examInfo->finishedUserCount)})},
            {"icon_joinTimes_",
                LumoLocalizedString::localizedFormat("已参加%@次", {examDetailText(examInfo->userJoinedCount)})},
        }};
        // Each row starts 15 below the icon above it; the view ends 15 below the last one.
        double rowTop = y;
        // Each pass moves rowTop by 22 + 15 = 37. With y at 300 the icons sit at 300, 337, 374 and
        // 411, and rowTop ends at 448, which becomes the height of the view.
        for (const ExamDetailRow& row : rows) {
            auto icon = std::make_shared<kit::ImageView>(kit::Rect{x0, rowTop, kExamDetailIconSide, kExamDetailIconSide});
            icon->setImage(LumoBundleImage::named(row.icon));
            infoView->addSubview(icon);
            const double labelX = UIViewFrame::right(*icon) + 10;
            // The label runs from 10 right of the icon to the right edge of the view and is as
            // high as the icon, which leaves room for one line only.
            auto label = std::make_shared<kit::Label>(kit::Rect{labelX, rowTop, width - labelX, kExamDetailIconSide});
            UILabelResize::setText(*label, row.text, graphics::Font::system(15), kExamDetailRowColor,
                graphics::TextAlignment::Left);
            label->setNumberOfLines(1);
            infoView->addSubview(label);
            rowTop = UIViewFrame::bottom(*icon) + kExamDetailRowGap;
        }
        y = rowTop;
    }

    // Has to come after the last element is placed: the caller sizes the scroll content from this
    // height, and 0 would leave nothing to scroll.
    UIViewFrame::setHeight(*infoView, y);
    return infoView;
}

// Centres the button in the footer: 20 free at the left and right, and (60 - 42) / 2 = 9 above and
// below. On a width of 375 the button is 335 wide.
std::shared_ptr<kit::View> ExamDetailViewController::createFooterView()
{
    const double width = UIViewFrame::width(*view());
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    footer->setBackgroundColor(graphics::Color::white());

    const double buttonWidth = width - 40;
    auto button = std::make_shared<kit::Button>(kit::Rect{(width - buttonWidth) / 2,
        (kFooterHeight - kExamDetailButtonHeight) / 2, buttonWidth, kExamDetailButtonHeight});
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
    const std::string typeName = examInfo ? examInfo->typeName.str() : std::string();
    button->setTitle(LumoLocalizedString::localizedFormat("开始%@", {typeName}));
    button->setTitleColor(graphics::Color::white());
    button->titleLabel()->setFont(graphics::Font::boldSystem(16));
    button->layer().setCornerRadius(kExamDetailButtonCornerRadius);
    // The fill is a background image, so the corner radius shows only when the button clips its
    // content.
    button->setClipsToBounds(true);
    // The screen owns its view, which holds the footer, the button and this action; a strong
    // pointer here would close that circle and keep the screen alive for good. The lock fails once
    // the screen is gone, and the tap then does nothing.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = std::static_pointer_cast<ExamDetailViewController>(weak.lock()))
            screen->clickStartButton();
    });
    footer->addSubview(button);
    return footer;
}

// Needs a navigation controller and does nothing without one. All inputs are set before the push,
// because the answering screen expects them by the time it is shown. The paper and activity
// objects are shared, not copied, so changes made to them there are visible here too.
void ExamDetailViewController::clickStartButton()
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto answer = std::make_shared<ExamAnswerViewController>();
    answer->isAnswerVC = true;
    answer->examInfo = examInfo;
    answer->lumoExamBackTypeTag = lumoExamBackTypeTag;
    answer->activityCompleteInfo = activityCompleteInfo;
    answer->activityManaInfo = activityManaInfo;
    // The introduction stays beneath: the answering and result screens decide where the flow returns.
    navigation->pushViewController(answer, true);
}
