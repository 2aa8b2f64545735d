/*
 * Lays out one task item as a single line, working inward from both edges. The optional required
 * mark moves the name's left edge, the type tag is fixed at the right, and the name takes what is
 * left between them.
 */
#include "task/TaskDetailCell.h"

#include "task/TaskDetailInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UILabelLumoCustomLabel.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

TaskDetailCell::TaskDetailCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, "")
{
}

std::shared_ptr<TaskDetailCell> TaskDetailCell::initWithEnterpriseNewTaskDetail(
    const TaskDetailInfo& info, bool taskIsCompletion)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<TaskDetailCell>();
    cell->setFrame({0, 0, width, kHeight});
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    const auto& content = cell->contentView();
    content->setFrame({0, 0, width, kHeight});
    // 50 less 16 above and below leaves 18, the same as the mark's side, so mark, name and tag
    // line up.
    const double rowHeight = kHeight - 2 * kVerticalInset;

    double nameX = kInset;
    if (info.isRequired) {
        cell->requiredView_ = std::make_shared<kit::ImageView>();
        cell->requiredView_->setFrame({kInset, kVerticalInset, kMarkSize, kMarkSize});
        cell->requiredView_->setImage(LumoBundleImage::named(kRequiredImageName));
        content->addSubview(cell->requiredView_);
        // With the mark the name starts at 15 + 18 + 10 = 43, without it at 15.
        nameX = kInset + kMarkSize + kGap;
    }

    cell->typeLabel_ = UILabelLumoCustomLabel::typeLabelWithTagName(info.typeName.str());
    // On a 400-point screen the tag starts at 345, so the name is 292 wide after a mark and 320
    // without one. The lower limit of 0 below keeps a very narrow screen from giving a negative
    // width.
    const double tagX = width - kInset - kTagWidth;
    cell->typeLabel_->setFrame({tagX, kVerticalInset, kTagWidth, rowHeight});
    content->addSubview(cell->typeLabel_);

    cell->nameLabel_ = std::make_shared<kit::Label>(
        kit::Rect{nameX, kVerticalInset, std::max(0.0, tagX - kGap - nameX), rowHeight});
    cell->nameLabel_->setText(info.objectName.str());
    cell->nameLabel_->setFont(graphics::Font::system(14));
    cell->nameLabel_->setTextAlignment(graphics::TextAlignment::Left);
    cell->nameLabel_->setBackgroundColor(graphics::Color::clear());
    cell->nameLabel_->setTextColor(info.isFinished() && !taskIsCompletion ? kFinishedNameColor : kNameColor);
    content->addSubview(cell->nameLabel_);
    return cell;
}
