/*
 * Lays out one profile row from an index path and a record. Two static lookups turn the path into
 * a title and a value, and the constructor places them as labels against the left and right
 * margins. Both lookups must keep the same row order, or a title would stand beside another
 * field's value. The labels are filled only at construction, so a changed record needs a new cell.
 */
#include "foundations/personal/OtherPersonInfoCell.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kMargin = 16;
constexpr double kTitleMaxWidth = 200;

bool isDepartmentRow(const kit::IndexPath& indexPath)
{
    return indexPath.section == OtherPersonInfoCell::kDepartmentSection
        && indexPath.row == OtherPersonInfoCell::kDepartmentRow;
}

} // namespace

std::string OtherPersonInfoCell::titleForRow(const kit::IndexPath& indexPath)
{
    // Section 0 ignores the row number, and any other section is read as the section 1 list; a row
    // past 3 gives an empty title.
    if (indexPath.section == 0)
        return "性别";
    switch (indexPath.row) {
    case 0:
        return "邮箱";
    case 1:
        return "单位";
    case 2:
        return "部门";
    case 3:
        return "职位";
    default:
        return {};
    }
}

std::string OtherPersonInfoCell::valueForRow(const PersonalInfo* info, const kit::IndexPath& indexPath)
{
    if (!info)
        return {};
    if (indexPath.section == 0)
        return info->gender.str();
    switch (indexPath.row) {
    case 0:
        return info->email.str();
    case 1:
        return info->orgName.str();
    case 2:
        // The full name is asked for only when the record has a department name; otherwise the
        // value stays empty.
        return info->departName.isNothing() ? std::string() : info->getZTFullName();
    case 3:
        return info->position.str();
    default:
        return {};
    }
}

OtherPersonInfoCell::OtherPersonInfoCell(const std::shared_ptr<PersonalInfo>& info, const kit::IndexPath& indexPath)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    contentView()->setFrame({0, 0, width, kHeight});
    const auto font = graphics::Font::system(15);

    titleLabel_ = UILabelResize::initResizeLabelWithText(titleForRow(indexPath), kTitleMaxWidth, font, false);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setTextColor(LumoKitStyle::kTitleTextColor);
    UIViewFrame::setPosition(*titleLabel_, {kMargin, kHeight / 2}, {0, 0.5});
    contentView()->addSubview(titleLabel_);

    const bool department = isDepartmentRow(indexPath);
    // The department row keeps a second margin free for its disclosure indicator: at a width of
    // 375 its value ends at x 343, that of the other rows at 359.
    const double right = width - (department ? 2 * kMargin : kMargin);
    valueLabel_ = UILabelResize::initResizeLabelWithText(valueForRow(info.get(), indexPath), width - 100, font, false,
        department ? graphics::LineBreakMode::TruncateTail : graphics::LineBreakMode::CharWrap);
    valueLabel_->setNumberOfLines(1);
    // Sizing can wrap a long value over several lines and make the label taller than the row. The
    // cap at 44 keeps it inside the row when it is centred.
    UIViewFrame::setHeight(*valueLabel_, std::min(UIViewFrame::height(*valueLabel_), kHeight));
    valueLabel_->setTextColor(LumoKitStyle::kSecondaryTextColor);
    valueLabel_->setTextAlignment(graphics::TextAlignment::Right);
    UIViewFrame::setPosition(*valueLabel_, {right, kHeight / 2}, {1, 0.5});
    contentView()->addSubview(valueLabel_);

    if (department)
        setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
}
