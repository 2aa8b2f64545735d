/*
 * Builds a cell of three stacked groups, each a heading with a count above a box with two further
 * counts. The constructor walks kGroupSpecs, which names the texts, icons and StudyStatisticsInfo
 * members, and makeHalf fills both sides of a box. The created views are stored in groups_. The
 * numbers become text during construction, so later changes to the info do not reach the labels.
 */
#include "personal/study/StudyStatisticsBottomCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

#include <cmath>

namespace {

constexpr double kCountsBoxHeight = 48;
constexpr double kCountsImageSide = 18;
constexpr graphics::Color kCountsHeadingColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kCountsTextColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kCountsBoxColor = graphics::Color::rgb(246, 246, 246);

// Describes half a box. The value is a pointer to a member, so the table can be constant and is
// applied to a given info with info.*spec.value.
struct HalfSpec {
    const char* image;
    const char* caption;
    foundation::Number StudyStatisticsInfo::*value;
    const char* unit;
};

struct GroupSpec {
    const char* heading;
    foundation::Number StudyStatisticsInfo::*count;
    HalfSpec left;
    HalfSpec right;
};

// The order here is the order on screen, and there must be an entry for each of the kGroups
// indexes the constructor visits. The %@ in a heading is replaced by its count.
const GroupSpec kGroupSpecs[StudyStatisticsBottomCell::kGroups] = {
    {"学习课程%@个", &StudyStatisticsInfo::courseOnCount,
        {"statistics_comment", "课程评论: ", &StudyStatisticsInfo::courseCommentOnCount, " 个"},
        {"statistics_agree", "被赞次数: ", &StudyStatisticsInfo::courseAwasomedOnCount, " 次"}},
    {"完成闯关%@关", &StudyStatisticsInfo::questOnCount,
        {"statistics_stars", "获得星星: ", &StudyStatisticsInfo::questStarOnCount, " 个"},
        {"statistics_score", "取得分数: ", &StudyStatisticsInfo::questScoreOnCount, "分"}},
    {"发布话题%@个", &StudyStatisticsInfo::subjectOnCount,
        {"statistics_reply", "回复话题: ", &StudyStatisticsInfo::subjectCommentOnCount, " 个"},
        {"statistics_agree", "被赞次数: ", &StudyStatisticsInfo::subjectAwasomedOnCount, " 次"}},
};

std::shared_ptr<kit::Label> countLabel(const std::string& text, double width, double size, graphics::Color color)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(size), false);
    label->setTextColor(color);
    return label;
}

// One half of a box from x = left: icon, caption, value and unit, centred on the box's middle.
StudyStatisticsBottomCell::Count makeHalf(kit::View& box, double left, const HalfSpec& spec, const StudyStatisticsInfo& info)
{
    const double middle = kCountsBoxHeight / 2;
    auto image = std::make_shared<kit::ImageView>(kit::Rect{left, middle - kCountsImageSide / 2, kCountsImageSide, kCountsImageSide});
    image->setImage(LumoBundleImage::named(spec.image));
    box.addSubview(image);

    StudyStatisticsBottomCell::Count half;
    half.caption = countLabel(LumoLocalizedString::localized(spec.caption), 100, 15, kCountsTextColor);
    // With left = 14 the caption starts at 14 + 18 + 8 = 40. Caption, value and unit are placed in
    // that order because each starts at the right edge of the one before; trunc drops fractions
    // from these positions.
    UIViewFrame::setPosition(*half.caption, {std::trunc(left + kCountsImageSide + 8), middle}, {0, 0.5});
    box.addSubview(half.caption);
    half.value = countLabel(StudyStatisticsInfo::countText(info.*spec.value), 50, 16, kCountsTextColor);
    // Aligned by its bottom edge with the caption, not centred, because its font is one point
    // larger.
    UIViewFrame::setPosition(
        *half.value, {std::trunc(UIViewFrame::right(*half.caption)), UIViewFrame::bottom(*half.caption)}, {0, 1});
    box.addSubview(half.value);
    half.unit = countLabel(LumoLocalizedString::localized(spec.unit), 20, 15, kCountsTextColor);
    UIViewFrame::setPosition(*half.unit, {std::trunc(UIViewFrame::right(*half.value)), middle}, {0, 0.5});
    box.addSubview(half.unit);
    return half;
}

} // namespace

// Sets just the style and the size; the constructor with an info delegates here first and then
// adds the groups.
StudyStatisticsBottomCell::StudyStatisticsBottomCell()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setFrame({0, 0, kit::Screen::main().size().width, kHeight});
}

StudyStatisticsBottomCell::StudyStatisticsBottomCell(const StudyStatisticsInfo& info) : StudyStatisticsBottomCell()
{
    const double width = kit::Screen::main().size().width;
    kit::View& content = *contentView();
    for (int i = 0; i < kGroups; ++i) {
        const GroupSpec& spec = kGroupSpecs[i];
        Group& group = groups_[std::size_t(i)];
        group.heading = countLabel(
            LumoLocalizedString::localizedFormat(spec.heading, {StudyStatisticsInfo::countText(info.*spec.count)}),
            width - 32, 15, kCountsHeadingColor);
        const double headingHeight = UIViewFrame::height(*group.heading);
        // A heading 18 high makes a group 18 + 14 + 48 + 20 = 100 tall, so the headings start at
        // 20, 120 and 220 and the boxes at 52, 152 and 252. The step uses this group's own heading
        // height, so even spacing relies on headings of equal height.
        const double top = std::trunc(i * (headingHeight + 14 + kCountsBoxHeight + 20) + 20);
        UIViewFrame::setOrigin(*group.heading, {16, top});
        content.addSubview(group.heading);

        group.box = std::make_shared<kit::View>(kit::Rect{16, std::trunc(top + headingHeight + 14), width - 32, kCountsBoxHeight});
        group.box->setBackgroundColor(kCountsBoxColor);
        content.addSubview(group.box);
        group.left = makeHalf(*group.box, 14, spec.left, info);
        // The right half starts 14 points past the middle of the box, as the left one does from
        // its edge: on a screen 375 wide, 343 / 2 + 14 = 185.5 is cut to 185.
        group.right = makeHalf(*group.box, std::trunc((width - 32) / 2 + 14), spec.right, info);
    }
}
