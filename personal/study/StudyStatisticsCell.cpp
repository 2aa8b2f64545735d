/*
 * Builds the summary card in one pass inside the constructor that takes a record, after delegating
 * to the empty one for the selection style and the frame. The three static text functions turn the
 * record into display strings, and the constructor feeds them to labels that size themselves to
 * their text. Layout runs from top to bottom, and later views take their place from the measured
 * frames of earlier ones, so the order of the steps matters. Nothing is updated afterwards: new
 * data means a new card.
 */
#include "personal/study/StudyStatisticsCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <cmath>

namespace {

constexpr double kSummaryAvatarSide = 48;
constexpr double kSummaryAvatarLeft = 16;
constexpr double kSummaryAvatarTop = 14;
constexpr double kSummaryTextLeft = 78; // int(48 + 14 + 16)
constexpr double kSummaryBoxHeight = 42;
constexpr double kSummaryBandHeight = 8;

// Measures the label for its text within the given width, so a caller can read its width and
// height at once to place the next view.
std::shared_ptr<kit::Label> statisticsLabel(const std::string& text, double width, double size)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(size), false);
    label->setTextColor(StudyStatisticsCell::kTextColor);
    return label;
}

} // namespace

StudyStatisticsCell::StudyStatisticsCell()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setFrame({0, 0, kit::Screen::main().size().width, kHeight});
}

std::string StudyStatisticsCell::levelText(const StudyStatisticsInfo& info)
{
    return "lv." + StudyStatisticsInfo::countText(info.level);
}

std::string StudyStatisticsCell::beatenText(const StudyStatisticsInfo& info)
{
    const std::string percent = info.betaingPercent.hasValue() ? info.betaingPercent.str() : "0";
    return LumoLocalizedString::localizedFormat("你打败了%@％的人", {percent});
}

// The two counts fill the %@ places in order, days first and minutes second; a translation has to
// keep that order.
std::string StudyStatisticsCell::studyTimeText(const StudyStatisticsInfo& info)
{
    return LumoLocalizedString::localizedFormat("你共学习了%@天，学习时长%@分钟",
        {StudyStatisticsInfo::countText(info.daysOnCount), StudyStatisticsInfo::countText(info.minutesOnCount)});
}

StudyStatisticsCell::StudyStatisticsCell(const StudyStatisticsInfo& info) : StudyStatisticsCell()
{
    const double width = kit::Screen::main().size().width;
    kit::View& content = *contentView();

    avatarView_ = std::make_shared<kit::ImageView>(kit::Rect{kSummaryAvatarLeft, kSummaryAvatarTop, kSummaryAvatarSide, kSummaryAvatarSide});
    UIImageViewUrlString::setImageWithUrlString(*avatarView_, info.avatarURL, LumoCommonMethod::returnSexHead(info.gender));
    avatarView_->layer().setBorderWidth(0.5);
    avatarView_->layer().setBorderColor(graphics::Color::rgb(204, 204, 204));
    // Half of 48 is a radius of 24, which makes the square a circle. The clipping set next is what
    // cuts the picture itself to that round edge.
    avatarView_->layer().setCornerRadius(kSummaryAvatarSide / 2);
    avatarView_->setClipsToBounds(true);
    content.addSubview(avatarView_);

    nameLabel_ = statisticsLabel(info.realName.str(), width, 16);
    UIViewFrame::setOrigin(*nameLabel_, {kSummaryTextLeft, 20});
    content.addSubview(nameLabel_);

    levelLabel_ = statisticsLabel(levelText(info), 100, 15);
    // The anchor {0, 1} puts the label's bottom left corner at the point, so the smaller level
    // text shares its bottom edge with the name. With a name 60 wide its left edge is 78 + 60 + 5
    // = 143. The name must be sized and placed before this.
    UIViewFrame::setPosition(*levelLabel_, {kSummaryTextLeft + UIViewFrame::width(*nameLabel_) + 5, UIViewFrame::bottom(*nameLabel_)}, {0, 1});
    content.addSubview(levelLabel_);

    beatenLabel_ = statisticsLabel(beatenText(info), width - kSummaryTextLeft - 16, 15);
    // 20 is the name's top and 6 the gap below it. A name 19.5 high gives 45.5, cut to 45 to stay
    // on a whole point.
    UIViewFrame::setOrigin(*beatenLabel_, {kSummaryTextLeft, std::trunc(UIViewFrame::height(*nameLabel_) + 6 + 20)});
    content.addSubview(beatenLabel_);

    // 14 + 48 + 8 = 70: the box hangs below the avatar, not below the texts, so its place doesn't
    // depend on their heights.
    const double boxTop = std::trunc(kSummaryAvatarTop + kSummaryAvatarSide + 8);
    timeBox_ = std::make_shared<kit::View>(kit::Rect{16, boxTop, width - 32, kSummaryBoxHeight});
    timeBox_->setBackgroundColor(kBoxColor);
    content.addSubview(timeBox_);
    auto clock = std::make_shared<kit::ImageView>(kit::Rect{12, (kSummaryBoxHeight - 22) / 2, 22, 22});
    clock->setImage(LumoBundleImage::named("statistics_time"));
    timeBox_->addSubview(clock);
    timeLabel_ = statisticsLabel(studyTimeText(info), width - 32 - 24, 15);
    // The anchor {0, 0.5} centres the text on the box's middle at 21, whatever its height. 42
    // leaves 8 points after the clock, which ends at 12 + 22 = 34.
    UIViewFrame::setPosition(*timeLabel_, {42, kSummaryBoxHeight / 2}, {0, 0.5});
    timeBox_->addSubview(timeLabel_);

    auto band = LumoLineView::initWithSize({width, kSummaryBandHeight}, kBandColor);
    UIViewFrame::setOrigin(*band, {0, std::trunc(boxTop + kSummaryBoxHeight + 16)});
    content.addSubview(band);
    // The box ends at 70 + 42 = 112, the band starts at 128 and ends at 136, which equals kHeight.
    // The table takes its row height from that constant, so a change to any of these distances
    // must change kHeight too.
    UIViewFrame::setHeight(*this, UIViewFrame::bottom(*band));
}
