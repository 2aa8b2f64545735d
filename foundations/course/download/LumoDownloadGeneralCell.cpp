/*
 * Builds the row once in the constructor, from left to right: the title on top, then the column
 * tag, and beside the tag the competency and the size, each placed from the width of what comes
 * before it. The factories only pull the three texts out of a record and hand them to that
 * constructor. Size and progress button come later through setters, and these move or fill labels
 * that already exist. Adding a button goes through setAccessoryOnRight first and then corrects
 * what it set, so the two share the title's width and the last call decides it.
 */
#include "foundations/course/download/LumoDownloadGeneralCell.h"

#include "foundations/course/download/LumoDownloadingButton.h"
#include "foundations/course/records/LumoCompetencyInfo.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/course/records/LumoCourseInfo.h"

#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

constexpr double kMargin = 12;
constexpr double kTitleTop = 14;
constexpr double kTitleHeight = 20;
constexpr kit::Size kSizeLabel{100, 20};
constexpr double kButtonRightInset = 11;
constexpr double kTitleGap = 10;
constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kSecondaryColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);

// Lines a view up with the middle of the anchor, whatever their heights. An anchor at y 40, 16
// high, puts a 20 high label at 40 + (16 - 20) / 2 = 38.
kit::Rect centredOn(const kit::Rect& anchor, double x, kit::Size size)
{
    return {x, anchor.y() + (anchor.height() - size.height) / 2, size.width, size.height};
}

} // namespace

LumoDownloadGeneralCell::LumoDownloadGeneralCell(
    const std::string& title, const std::string& columnName, const std::string& firstCompetencyName)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    // The layout is worked out from the screen's width, because the row has no table and so no
    // width of its own yet.
    const double W = kit::Screen::main().size().width;
    setFrame({0, 0, W, kHeight});
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    tableImageView_ = std::make_shared<kit::ImageView>();
    contentView()->addSubview(tableImageView_);

    titleLabel_ = std::make_shared<kit::Label>(kit::Rect{kMargin, kTitleTop, W - 2 * kMargin, kTitleHeight});
    titleLabel_->setFont(graphics::Font::system(16));
    titleLabel_->setTextColor(kTitleColor);
    titleLabel_->setTextAlignment(graphics::TextAlignment::Left);
    titleLabel_->setText(title);
    contentView()->addSubview(titleLabel_);

    // The tag label arrives already sized for its text, so only its origin is changed: 6 points
    // under the title, at 14 + 20 + 6 = 40.
    tableNameLabel_ = UILabelLumoCustomLabel::columnLabelWithColumnName(columnName);
    const kit::Size tagSize = tableNameLabel_->frame().size;
    tableNameLabel_->setFrame({kMargin, titleLabel_->frame().maxY() + 6, tagSize.width, tagSize.height});
    contentView()->addSubview(tableNameLabel_);
    const kit::Rect tag = tableNameLabel_->frame();

    // Where the next label on the second line starts. A tag 40 wide begins at 12 and ends at 52,
    // so the next label starts at 40 + 24 = 64. Without a column name it starts at the margin, as
    // if there were no tag. An empty competency likewise adds nothing to x, and the size label
    // takes its place.
    double x = columnName.empty() ? kMargin : tag.width() + 2 * kMargin;
    competencyLabel_ = UILabelResize::initResizeLabelWithText(firstCompetencyName, W, graphics::Font::system(12), false);
    competencyLabel_->setTextColor(kSecondaryColor);
    competencyLabel_->setFrame(centredOn(tag, x, competencyLabel_->frame().size));
    contentView()->addSubview(competencyLabel_);
    if (!firstCompetencyName.empty())
        x += competencyLabel_->frame().width() + kMargin;

    fileSizeLabel_ = std::make_shared<kit::Label>(centredOn(tag, x, kSizeLabel));
    fileSizeLabel_->setFont(graphics::Font::system(12));
    fileSizeLabel_->setTextColor(kSecondaryColor);
    contentView()->addSubview(fileSizeLabel_);

    auto line = LumoLineView::initWithSize({W - kMargin, 0.5}, kLineColor);
    line->setFrame({kMargin, kHeight - 0.5, W - kMargin, 0.5});
    contentView()->addSubview(line);
}

std::shared_ptr<LumoDownloadGeneralCell> LumoDownloadGeneralCell::initWithTitle(
    const std::string& title, const std::string& columnName, const std::string& firstCompetencyName)
{
    return std::make_shared<LumoDownloadGeneralCell>(title, columnName, firstCompetencyName);
}

std::shared_ptr<LumoDownloadGeneralCell> LumoDownloadGeneralCell::initWithCourseInfo(
    const std::shared_ptr<LumoCourseInfo>& info)
{
    if (!info)
        return initWithTitle({}, {}, {});
    return initWithTitle(info->title.str(), info->columnName.str(), info->firstCompetencyName());
}

std::shared_ptr<LumoDownloadGeneralCell> LumoDownloadGeneralCell::initWithCourseDetailsInfo(
    const std::shared_ptr<LumoCourseDetailsInfo>& info)
{
    if (!info)
        return initWithTitle({}, {}, {});
    return initWithTitle(info->title.str(), info->columnName.str(), info->firstCompetencyName());
}

void LumoDownloadGeneralCell::setFileSizeLabelTextWithFileSize(std::int64_t fileSize)
{
    if (fileSize < 1)
        return;
    fileSizeLabel_->setText({});
    // Single precision, as the size was always shown.
    auto x = static_cast<float>(fileSize);
    // Each divisor is the limit of its unit and the step to the next one. The last is far above
    // what a 64-bit size can reach in G (about 8.6 thousand million), so the loop always ends in a
    // return and the label is not left blank.
    constexpr std::array<std::pair<const char*, float>, 4> units{
        {{"B", 1024.0F}, {"K", 1024.0F}, {"M", 1024.0F}, {"G", 100000000000.0F}}};
    for (const auto& [unit, divisor] : units) {
        // The limit itself stays in the smaller unit. 1536 gives 1.5 in the first round, so it is
        // divided and shown as "1.5K" in the second.
        if (x / divisor <= 1) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f%s", static_cast<double>(x), unit);
            fileSizeLabel_->setText(text);
            return;
        }
        x /= divisor;
    }
}

std::string LumoDownloadGeneralCell::competencyStringWithCompetencyInfos(
    const std::vector<std::shared_ptr<LumoCompetencyInfo>>& infos)
{
    std::string text;
    for (const auto& info : infos)
        if (info)
            text += info->competencyName.str() + " ";
    return text;
}

void LumoDownloadGeneralCell::setDownloadingButton(std::shared_ptr<LumoDownloadingButton> button)
{
    // The old button has to leave the view tree before the pointer is replaced, or it would stay
    // visible under the new one. A null button stops after that and leaves the title's width and
    // the speed label as they are.
    if (downloadingButton_)
        downloadingButton_->removeFromSuperview();
    downloadingButton_ = std::move(button);
    if (!downloadingButton_)
        return;
    setAccessoryOnRight(downloadingButton_);
    const kit::Rect b = downloadingButton_->frame();
    // Overrides the flush position just set. In a row 320 wide, a button 40 wide moves from x 280
    // to 320 - 11 - 40 = 269, and the title becomes 269 - 10 - 12 = 247 wide, ending at 259. Only
    // x changes; the vertical centring is kept.
    downloadingButton_->setFrame({frame().width() - kButtonRightInset - b.width(), b.y(), b.width(), b.height()});
    titleLabel_->setFrame({titleLabel_->frame().x(), titleLabel_->frame().y(),
        downloadingButton_->frame().x() - kTitleGap - kMargin, titleLabel_->frame().height()});
    if (!speedLabel_) {
        speedLabel_ = std::make_shared<kit::Label>();
        contentView()->addSubview(speedLabel_);
    }
}

void LumoDownloadGeneralCell::setAccessoryOnRight(const std::shared_ptr<kit::View>& view)
{
    // The view must have its size before it comes here, since only its origin is worked out. It
    // must not be null.
    const kit::Size size = view->frame().size;
    view->setFrame({frame().width() - size.width, (kHeight - size.height) / 2, size.width, size.height});
    contentView()->addSubview(view);
    titleLabel_->setFrame({titleLabel_->frame().x(), titleLabel_->frame().y(),
        view->frame().x() - titleLabel_->frame().x(), titleLabel_->frame().height()});
}
