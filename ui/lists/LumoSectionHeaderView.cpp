/*
 * Builds section headers through static factories that share a few layout helpers. A factory first
 * creates the header in a shared_ptr and only then fills it, because addTapArea calls
 * shared_from_this. The course and grouped layouts use addCourseRow, and this and the
 * theme-details layout end in addBottomLineAndDescription, which keeps the line in bottomLineView_
 * and may make the holder taller. Taps on a tap area run clickViewCallback through clickButton,
 * while taps on tabs go to the delegate.
 */
#include "ui/lists/LumoSectionHeaderView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoVerticalLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kMargin = 10;
constexpr double kSectionTitleHeight = 16; // the point size of the title's font
constexpr double kRowHeight = 42;   // R: the row of the course and theme-details headers
constexpr double kBarTop = 17;
// Without a description the bottom line ends at this level, 43. With one, the line ends at
// kRowHeight, 42, and the text starts at 43 + 8 = 51.
constexpr double kLineLevel = kBarTop + kSectionTitleHeight + 10; // L = 43
constexpr double kDescriptionGap = 8;
constexpr double kDescriptionBottom = 5;
constexpr double kGapHeight = 10;
constexpr double kMoreButtonWidth = 80;

double screenWidth() { return kit::Screen::main().size().width; }

// The label is as high as its font's point size and as wide as the caller says, whatever the text.
// Callers centre it on the bar's middle by its left edge.
std::shared_ptr<kit::Label> titleLabel(std::string_view title, double width)
{
    auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, width, kSectionTitleHeight});
    UILabelResize::setText(*label, title, graphics::Font::system(16), LumoKitStyle::kTitleTextColor,
        graphics::TextAlignment::Left);
    return label;
}

} // namespace

LumoSectionHeaderView::LumoSectionHeaderView(double height)
    : kit::View(kit::Rect{0, 0, screenWidth(), height})
{
    setBackgroundColor(graphics::Color::white());
}

// The frame is in the holder's coordinates, but the target is always the header itself, so a
// button inside the grouped header's inner view still reaches this header's clickButton. The
// header must already be owned by a shared_ptr, which rules out a call from the constructor.
void LumoSectionHeaderView::addTapArea(kit::View& holder, kit::Rect frame)
{
    auto button = std::make_shared<kit::Button>(frame);
    button->addTarget(std::static_pointer_cast<LumoSectionHeaderView>(shared_from_this()),
        &LumoSectionHeaderView::clickButton, kit::ControlEvent::TouchUpInside);
    holder.addSubview(button);
}

std::shared_ptr<LumoSectionHeaderView> LumoSectionHeaderView::initDefaultSectionHeaderViewWithTitle(
    std::string_view title)
{
    auto header = std::make_shared<LumoSectionHeaderView>(defaultSectionHeaderViewHeight());
    const double W = screenWidth();
    const double middle = defaultSectionHeaderViewHeight() / 2;

    auto bar = std::make_shared<LumoVerticalLineView>();
    UIViewFrame::setPosition(*bar, {kMargin, middle}, {0, 0.5});
    header->addSubview(bar);

    auto label = titleLabel(title, W);
    UIViewFrame::setPosition(*label, {kMargin + LumoVerticalLineView::kSize.width + 4, middle}, {0, 0.5});
    header->addSubview(label);

    // Added last, so that it lies over the bar and the title and covers the full 28 points of
    // height.
    header->addTapArea(*header, header->bounds());
    return header;
}

// The holder is the header itself in the course layout and an inner view in the grouped one, so
// positions here are relative to the holder. The tap area exists only together with the arrow;
// without showsMoreButton, no tap in this row runs clickViewCallback.
double LumoSectionHeaderView::addCourseRow(
    kit::View& holder, std::string_view title, std::string_view desc, bool showsMoreButton, bool localizesMore)
{
    const double W = screenWidth();
    auto bar = std::make_shared<LumoVerticalLineView>();
    UIViewFrame::setOrigin(*bar, {kMargin, kBarTop});
    holder.addSubview(bar);
    const double middle = kBarTop + LumoVerticalLineView::kSize.height / 2; // 23.5

    auto label = titleLabel(title, W);
    UIViewFrame::setPosition(*label, {kMargin + LumoVerticalLineView::kSize.width + 6, middle}, {0, 0.5});
    holder.addSubview(label);

    if (showsMoreButton) {
        auto arrow = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 12, 12});
        arrow->setImage(LumoBundleImage::named("course_more"));
        UIViewFrame::setPosition(*arrow, {W - kMargin, middle}, {1, 0.5});
        holder.addSubview(arrow);

        // Right-aligned in a fixed 100-point label, so the text ends 6 points before the arrow
        // whatever its length. On a 320-wide screen the label ends at 292, the arrow spans 298 to
        // 310 and the tap area 240 to 320.
        auto more = std::make_shared<kit::Label>(kit::Rect{0, 0, 100, 15});
        more->setText(localizesMore ? LumoLocalizedString::localized("更多") : std::string("更多"));
        more->setFont(graphics::Font::system(13));
        more->setTextColor(LumoKitStyle::kSecondaryTextColor);
        more->setTextAlignment(graphics::TextAlignment::Right);
        UIViewFrame::setPosition(*more, {W - kMargin - 12 - 6, middle}, {1, 0.5});
        holder.addSubview(more);

        // At (W, 0) with the anchor (1, 0).
        addTapArea(holder, {W - kMoreButtonWidth, 0, kMoreButtonWidth, kRowHeight});
    }
    return addBottomLineAndDescription(holder, desc);
}

double LumoSectionHeaderView::addBottomLineAndDescription(kit::View& holder, std::string_view desc)
{
    const double W = screenWidth();
    // The full-width line leaves the holder's height as it was.
    if (desc.empty()) {
        bottomLineView_ = LumoLineView::initWithSize({W, LumoKitStyle::kLineThickness});
        UIViewFrame::setPosition(*bottomLineView_, {0, kLineLevel}, {0, 1});
        holder.addSubview(bottomLineView_);
        return UIViewFrame::height(holder);
    }
    // Starts at the left margin and runs to the right edge of the screen.
    bottomLineView_ = LumoLineView::initWithSize({W - kMargin, LumoKitStyle::kLineThickness});
    UIViewFrame::setPosition(*bottomLineView_, {kMargin, kRowHeight}, {0, 1});
    holder.addSubview(bottomLineView_);

    // Measured in the upright face, shown in the slanted one, as the system does.
    auto description = UILabelResize::initResizeLabelWithText(desc, W - 2 * kMargin, graphics::Font::system(13));
    description->setTextColor(LumoKitStyle::kSecondaryTextColor);
    description->setFont(graphics::Font::italicSystem(13));
    UIViewFrame::setOrigin(*description, {kMargin, kLineLevel + kDescriptionGap});
    holder.addSubview(description);
    // A description 16 points high gives 51 + 16 + 5 = 72. The holder is resized here, so a caller
    // whose holder sits inside another view must enlarge that outer view itself.
    const double height = UIViewFrame::bottom(*description) + kDescriptionBottom;
    UIViewFrame::setHeight(holder, height);
    return height;
}

std::shared_ptr<LumoSectionHeaderView> LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(
    std::string_view title, bool showsMoreButton)
{
    return initCourseSectionHeaderViewWithTitle(title, "", showsMoreButton);
}

std::shared_ptr<LumoSectionHeaderView> LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(
    std::string_view title, std::string_view desc, bool showsMoreButton)
{
    auto header = std::make_shared<LumoSectionHeaderView>(kRowHeight);
    // The returned height can be ignored, because the holder is the header and has already been
    // resized.
    header->addCourseRow(*header, title, desc, showsMoreButton, false);
    return header;
}

std::shared_ptr<LumoSectionHeaderView> LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle(
    std::string_view title, bool showsMoreButton)
{
    return initGroupedSectionHeaderViewWithTitle(title, "", showsMoreButton);
}

std::shared_ptr<LumoSectionHeaderView> LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle(
    std::string_view title, std::string_view desc, bool showsMoreButton)
{
    const double W = screenWidth();
    auto header = std::make_shared<LumoSectionHeaderView>(groupedSectionHeaderViewHeight());

    auto gap = std::make_shared<kit::View>(kit::Rect{0, 0, W, kGapHeight});
    gap->setBackgroundColor(LumoKitStyle::kBackgroundColor);
    gap->addSubview(LumoLineView::initWithSize({W, LumoKitStyle::kLineThickness}));
    header->addSubview(gap);

    // The row lives in its own view below the gap, so addCourseRow can use the same positions as
    // in the course header; they end up 10 points lower in this one.
    auto content = std::make_shared<kit::View>(kit::Rect{0, kGapHeight, W, kRowHeight});
    header->addSubview(content);
    // With a description the row grows; the header grows with it, gap included, so the
    // description stays inside the header.
    const double contentHeight = header->addCourseRow(*content, title, desc, showsMoreButton, true);
    // Without a description the header keeps its 52 points, which is already 10 + 42. With a
    // content height of 72 it becomes 82.
    if (!desc.empty())
        UIViewFrame::setHeight(*header, kGapHeight + contentHeight);
    return header;
}

// The open or closed state is fixed when the header is made: isHidden picks the arrow image and
// decides whether the description is laid out, and nothing here changes them later. A list that
// toggles the section needs a new header.
std::shared_ptr<LumoSectionHeaderView> LumoSectionHeaderView::initThemeDetailsSectionHeaderViewWithTitle(
    std::string_view title, std::string_view desc, bool isHidden)
{
    const double W = screenWidth();
    auto header = std::make_shared<LumoSectionHeaderView>(themeDetailsSectionHeaderViewHeight());
    const double middle = kBarTop + LumoVerticalLineView::kSize.height / 2;

    // The bar keeps its place but is not seen.
    auto bar = std::make_shared<LumoVerticalLineView>();
    UIViewFrame::setOrigin(*bar, {kMargin, kBarTop});
    UIViewFrame::setWidth(*bar, 0);
    header->addSubview(bar);

    auto arrow = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 11, 6.5});
    arrow->setImage(LumoBundleImage::named(isHidden ? "jt_open" : "jt_hide"));
    UIViewFrame::setPosition(*arrow, {W - kMargin, middle}, {1, 0.5});
    header->addSubview(arrow);

    // Covers only the 42-point title row, arrow included, so a description below it is not part of
    // the tap area.
    header->addTapArea(*header, {0, 0, W, kRowHeight});

    // Above the tap area; a label takes no touches, so taps still reach it.
    auto label = titleLabel(title, W - kMargin - kMargin - 11 - 5);
    // The width chosen above ends the title 5 points before the arrow: on a 320-wide screen it
    // spans 10 to 294, and the arrow starts at 299.
    UIViewFrame::setPosition(*label, {kMargin, middle}, {0, 0.5});
    header->addSubview(label);

    // When collapsed, an empty text is passed in place of desc, so the header stays 42 high with a
    // full-width line even if a description was given.
    header->addBottomLineAndDescription(*header, isHidden ? std::string_view() : desc);
    return header;
}

void LumoSectionHeaderView::addSegmentedViewWithTitles(const std::vector<std::string>& titles)
{
    // The old row has to leave the header first, or it would stay visible beneath the new one.
    if (segmentedView_)
        segmentedView_->removeFromSuperview();
    segmentedView_ = LumoSectionHeaderSegmentedView::initWithTitles(titles);
    // Uses the header's size at this moment, so the header must have its final height before the
    // tabs are added.
    UIViewFrame::setPosition(
        *segmentedView_, {UIViewFrame::width(*this) - 8, UIViewFrame::height(*this)}, {1, 1});
    addSubview(segmentedView_);
    // The header owns the row and the row owns the callback, so capturing a shared_ptr here would
    // form a cycle and keep the header alive for good.
    std::weak_ptr<LumoSectionHeaderView> weak = std::static_pointer_cast<LumoSectionHeaderView>(shared_from_this());
    segmentedView_->clickButtonAtIndex = [weak](long long index) {
        const auto header = weak.lock();
        if (!header)
            return;
        // Looked up at each tap, so a delegate set after the tabs were added is used too. Without
        // one the tabs still switch, because the row only checks that its callback is set.
        if (const auto delegate = header->delegate())
            delegate->clickSectionHeaderSegmentedViewAtIndex(index);
    };
}

void LumoSectionHeaderView::clickButton(kit::Control&)
{
    // Calls a copy, so the callback may replace clickViewCallback while it runs; when none is set,
    // the tap does nothing.
    if (const auto callback = clickViewCallback)
        callback();
}
