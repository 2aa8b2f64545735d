/*
 * Lays out a grid of shortcut buttons once and passes their taps on. initWithWidgetInfos makes the
 * cell and then calls layoutWidgets, which asks getColumnCountWithNumber for the columns, places
 * one button per entry and sets the final frame. heightForNumber repeats that height sum without a
 * cell, so the two must change together. A button's tag is its index in widgetInfos_, and
 * clickButton uses it to find the entry for the delegate.
 */
#include "course/page/LumoCourseHeaderWidgetCell.h"

#include "course/page/LumoCourseHeaderWidgetColumnCountInfo.h"

#include "platform/kit/Screen.h"

#include <algorithm>
#include <array>

LumoCourseHeaderWidgetCell::LumoCourseHeaderWidgetCell(WidgetInfos widgetInfos)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
    , widgetInfos_(std::move(widgetInfos))
{
    setFrame({0, 0, kit::Screen::main().size().width, height()});
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<LumoCourseHeaderWidgetCell> LumoCourseHeaderWidgetCell::initWithWidgetInfos(WidgetInfos widgetInfos)
{
    auto cell = std::make_shared<LumoCourseHeaderWidgetCell>(std::move(widgetInfos));
    // Not done in the constructor: layoutWidgets calls shared_from_this, which works only once a
    // shared_ptr owns the cell.
    cell->layoutWidgets();
    return cell;
}

long LumoCourseHeaderWidgetCell::getColumnCountWithNumber(long number)
{
    if (number <= 3)
        return std::max(number, 0L);
    std::array candidates{LumoCourseHeaderWidgetColumnCountInfo::initWithNumber(number, 3),
        LumoCourseHeaderWidgetColumnCountInfo::initWithNumber(number, 4),
        LumoCourseHeaderWidgetColumnCountInfo::initWithNumber(number, 5)};
    // Fewest rows win, then fewest gaps. Seven widgets need 3 rows in three columns but 2 in four
    // or five; four columns leave 1 gap and five leave 3, so four is chosen.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.lines != b.lines ? a.lines < b.lines : a.spaces < b.spaces;
    });
    return candidates.front().count;
}

double LumoCourseHeaderWidgetCell::heightForNumber(long number)
{
    // Also keeps a column count of 0 out of the division below.
    if (number <= 0)
        return kEmptyHeight;
    const long columns = getColumnCountWithNumber(number);
    // Rounds up: 7 widgets in 4 columns give 2 rows, so the height is 95 + 22 + 75 + 22 = 214.
    const long rows = (number + columns - 1) / columns;
    return static_cast<double>(rows - 1) * kRowPitch + kMargin + kButtonSize.height + kMargin;
}

void LumoCourseHeaderWidgetCell::layoutWidgets()
{
    const double width = kit::Screen::main().size().width;
    const long count = static_cast<long>(widgetInfos_.size());
    const long columns = getColumnCountWithNumber(count);
    auto self = std::static_pointer_cast<LumoCourseHeaderWidgetCell>(shared_from_this());
    double lastTop = 0;
    for (long i = 0; i < count; ++i) {
        const auto& info = widgetInfos_[static_cast<std::size_t>(i)];
        auto button = LumoCourseHeaderWidgetButton::initWithSize(kButtonSize);
        const double top = static_cast<double>(i / columns) * kRowPitch + kMargin;
        // Centres each button in its share of the width: at 320 points and 4 columns the centres
        // are 40, 120, 200 and 280.
        const double centreX = width / (2.0 * static_cast<double>(columns)) * static_cast<double>(2 * (i % columns) + 1);
        button->setFrame({centreX - kButtonSize.width / 2, top, kButtonSize.width, kButtonSize.height});
        // An entry without a function still gets a button, so the tags keep matching widgetInfos_.
        button->setTitle(info && info->functionConfig ? info->functionConfig->name.str() : std::string());
        button->setImageUrl(info ? info->imageUrl : foundation::Text());
        button->setTag(static_cast<int>(i));
        button->addTarget(self, &LumoCourseHeaderWidgetCell::clickButton, kit::ControlEvent::TouchUpInside);
        contentView()->addSubview(button);
        buttons_.push_back(std::move(button));
        lastTop = top;
    }
    const double cellHeight = count > 0 ? lastTop + kButtonSize.height + kMargin : kEmptyHeight;
    setFrame({0, 0, width, cellHeight});
}

void LumoCourseHeaderWidgetCell::clickButton(kit::Control& button)
{
    const int tag = button.tag();
    auto target = delegate();
    auto* widgetButton = dynamic_cast<LumoCourseHeaderWidgetButton*>(&button);
    if (!target || !widgetButton || tag < 0 || static_cast<std::size_t>(tag) >= widgetInfos_.size())
        return;
    target->clickWidgetButton(*widgetButton, widgetInfos_[static_cast<std::size_t>(tag)]);
}
