/*
 * Turns a tag text into a finished label. The text is matched against one of two fixed tables to
 * get a colour, and a single routine then sizes, tints and borders the label, whichever table was
 * used. The tables stay separate, so a column name given to the kind lookup finds nothing and its
 * tag takes the default colour. No state is kept: each call makes a new label.
 */
#include "ui/views/UILabelLumoCustomLabel.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using graphics::Color;

// Kept out of the table because its colour is read from the theme at call time, while the table is
// fixed at compile time.
constexpr const char* kRequired = "必修";

constexpr std::array<std::pair<std::string_view, Color>, 24> kTagColors = {{
    {"课程", Color::rgb(27, 139, 223)},
    {"考试", Color::rgb(246, 114, 74)},
    {"调研", Color::rgb(1, 204, 130)},
    {"练习", Color::rgb(63, 113, 242)},
    {"投票", Color::rgb(234, 196, 42)},
    {"测评", Color::rgb(248, 178, 44)},
    {"关卡", Color::rgb(238, 107, 66)},
    {"主题", Color::rgb(242, 45, 45)},
    {"话题", Color::rgb(246, 114, 74)},
    {"新闻", Color::rgb(242, 45, 45)},
    {"公告", Color::rgb(246, 114, 74)},
    {"未参加", Color::rgb(163, 163, 163)},
    {"已参加", Color::rgb(246, 114, 74)},
    {"未开始", Color::rgb(163, 163, 163)},
    {"上课中", Color::rgb(246, 114, 74)},
    {"已结束", Color::rgb(163, 163, 163)},
    {"单选题", Color::rgb(1, 204, 130)},
    {"多选题", Color::rgb(51, 107, 184)},
    {"主观题", Color::rgb(246, 114, 74)},
    {"活动", Color::rgb(188, 95, 208)},
    {"抽奖", Color::rgb(91, 210, 209)},
    {"链接", Color::rgb(71, 189, 132)},
    {"反馈", Color::rgb(208, 138, 95)},
    {"混合", Color::rgb(188, 95, 85)},
}};

constexpr std::array<std::pair<std::string_view, Color>, 6> kColumnColors = {{
    {"百宝箱", Color::rgb(51, 107, 184)},
    {"悦读慧", Color::rgb(1, 204, 130)},
    {"公开课", Color::rgb(242, 45, 45)},
    {"故事汇", Color::rgb(242, 45, 45)},
    {"漫画秀", Color::rgb(246, 114, 74)},
    {"映像馆", Color::rgb(246, 114, 74)},
}};

// Scans the table in order for an exact match of the whole text, so a name with an extra space or
// a longer name finds nothing.
template <std::size_t N>
std::optional<Color> lookUp(const std::array<std::pair<std::string_view, Color>, N>& table, std::string_view text)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == text; });
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

std::shared_ptr<kit::Label> emptyTag()
{
    return std::make_shared<kit::Label>(kit::Rect{0, 0, 0, UILabelLumoCustomLabel::kTagHeight});
}

} // namespace

std::optional<graphics::Color> UILabelLumoCustomLabel::tagColor(std::string_view tagName)
{
    if (tagName == kRequired)
        return LumoKitStyle::themeColor();
    return lookUp(kTagColors, tagName);
}

std::optional<graphics::Color> UILabelLumoCustomLabel::columnColor(std::string_view columnName)
{
    return lookUp(kColumnColors, columnName);
}

std::shared_ptr<kit::Label> UILabelLumoCustomLabel::typeLabelWithTagName(std::string_view tagName)
{
    if (tagName.empty())
        return emptyTag();
    return labelWithName(tagName, tagColor(tagName));
}

std::shared_ptr<kit::Label> UILabelLumoCustomLabel::columnLabelWithColumnName(std::string_view columnName)
{
    return labelWithName(columnName, columnColor(columnName));
}

std::shared_ptr<kit::Label> UILabelLumoCustomLabel::labelWithName(
    std::string_view name, std::optional<graphics::Color> color)
{
    if (name.empty())
        return emptyTag();
    const Color tint = color.value_or(kDefaultTagColor);
    // The width is not fixed, so the label takes its text's measured width, with wrapping at 200.
    auto label = UILabelResize::initResizeLabelWithText(name, 200, graphics::Font::system(12), false);
    // The 10 is added before the minimum applies: a text measured at 24 gives 34, while one
    // measured at 12 gives 22 and is raised to 28.
    UIViewFrame::setWidth(*label, std::max(UIViewFrame::width(*label) + 10, kMinimumTagWidth));
    // Replaces the measured height, so a text that wrapped at 200 still gets a tag of the one
    // fixed height.
    UIViewFrame::setHeight(*label, kTagHeight);
    label->setTextColor(tint);
    label->setBackgroundColor(Color::white());
    label->setTextAlignment(graphics::TextAlignment::Center);
    label->layer().setBorderColor(tint);
    label->layer().setBorderWidth(0.5);
    label->layer().setCornerRadius(2);
    label->layer().setMasksToBounds(true);
    return label;
}
