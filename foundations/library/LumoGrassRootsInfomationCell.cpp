/*
 * Builds one row of a materials list, with cover, title, author or creation time, a column tag,
 * three counters and an optional edit button. The constructor creates the views once; setModel
 * then stores a material and passes it to setData, which fills the views and ends in
 * setIsShowEditButton. That method picks between the two layouts, with and without the edit
 * button, and lays the row out again through makeConstraints. A tap on the button opens a sheet in
 * editData, and the answer comes back to actionSheet, which passes the material's id, an action
 * code and its state to the didClickEditData callback. The cell changes no material itself; model_
 * and isShowEditButton_ are the state these steps share.
 */
#include "foundations/library/LumoGrassRootsInfomationCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/LayoutConstraint.h"

#include <vector>

namespace {

std::shared_ptr<kit::Label> makeLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<kit::ImageView> makeIcon(const char* name)
{
    auto icon = std::make_shared<kit::ImageView>();
    icon->setImage(LumoBundleImage::named(name));
    return icon;
}

} // namespace

LumoGrassRootsInfomationCell::LumoGrassRootsInfomationCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    iconImageView_ = std::make_shared<kit::ImageView>();
    // Aspect fill scales the picture until it covers the whole frame, so what overflows must be
    // clipped or it would be drawn over the neighbouring labels.
    iconImageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    iconImageView_->setClipsToBounds(true);
    titleLabel_ = makeLabel(15, kTitleColor);
    titleLabel_->setNumberOfLines(0);
    nameLabel_ = makeLabel(14, kTitleColor);
    nameLabel_->setLineBreakMode(kit::LineBreakMode::TruncateTail);
    timeLabel_ = makeLabel(12, kCountColor);
    columnLabel_ = makeLabel(12, kTypeColor);
    columnLabel_->setBackgroundColor(graphics::Color::white());
    columnLabel_->setTextAlignment(kit::TextAlignment::Center);
    columnLabel_->layer().setBorderWidth(0.5);
    columnLabel_->layer().setBorderColor(kTypeColor);
    columnLabel_->layer().setCornerRadius(2);
    // Without masking, the white background would not be sure to follow the rounded corners of the
    // border.
    columnLabel_->layer().setMasksToBounds(true);
    browseImageView_ = makeIcon(kBrowseImageName);
    browseLabel_ = makeLabel(12, kCountColor);
    likeImageView_ = makeIcon(kAgreeImageName);
    likeLabel_ = makeLabel(12, kCountColor);
    rewardImageView_ = makeIcon(kRewardImageName);
    rewardLabel_ = makeLabel(12, kCountColor);
    editButton_ = std::make_shared<kit::Button>();
    editButton_->setImage(LumoBundleImage::named(kEditImageName));
    editButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { editData(); }, this);
    lineView_ = LumoLineView::initWithSize({0, 0.3}, kLineColor);

    const std::vector<std::shared_ptr<kit::View>> views = {iconImageView_, titleLabel_, nameLabel_, timeLabel_,
        columnLabel_, rewardLabel_, rewardImageView_, likeLabel_, likeImageView_, browseLabel_, browseImageView_,
        editButton_, lineView_};
    // The views must be in the content view before makeConstraints runs, because constraints can
    // only link views that share an ancestor.
    for (const auto& view : views)
        contentView()->addSubview(view);
    makeConstraints();
}

// Uses remakeConstraints throughout, which drops a view's earlier constraints first, so this can
// run again on each change of isShowEditButton_ without leaving rules of the other layout behind.
void LumoGrassRootsInfomationCell::makeConstraints()
{
    kit::View& content = *contentView();
    iconImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kCoverTop);
        make.left().equalTo(content).offset(kCoverLeft);
        make.size().equalTo(kCoverSize);
        // Together with the top offset and the fixed size, this sets the content height to the
        // cover's height plus twice kCoverTop.
        make.bottom().equalTo(content).offset(-kCoverTop);
    });
    editButton_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(7);
        make.right().equalTo(content).offset(-3);
        make.size().equalTo(kit::Size{kEditSide, kEditSide});
    });
    titleLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*iconImageView_, kit::LayoutAttribute::Top);
        make.left().equalTo(*iconImageView_, kit::LayoutAttribute::Right).offset(10);
        // The title may wrap over several lines, so it has to stop short of the edit button when
        // that is shown; otherwise it runs to the row's margin.
        if (isShowEditButton_)
            make.right().equalTo(*editButton_, kit::LayoutAttribute::Left).offset(-10);
        else
            make.right().equalTo(content).offset(-10);
    });
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*iconImageView_, kit::LayoutAttribute::Right).offset(10);
        make.centerY().equalTo(*iconImageView_, kit::LayoutAttribute::CenterY);
        make.width().equalTo(content, kit::LayoutAttribute::Width).multipliedBy(kNameWidthShare);
    });
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        // With the edit button shown the author is hidden, and the time takes that place beside
        // the cover's middle. Otherwise it sits at the right margin, level with the top of the
        // author's name.
        if (isShowEditButton_) {
            make.left().equalTo(*iconImageView_, kit::LayoutAttribute::Right).offset(10);
            make.right().equalTo(content).offset(-10);
            make.centerY().equalTo(*iconImageView_, kit::LayoutAttribute::CenterY);
        } else {
            make.right().equalTo(content).offset(-10);
            make.top().equalTo(*nameLabel_, kit::LayoutAttribute::Top);
        }
    });
    columnLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*iconImageView_, kit::LayoutAttribute::Right).offset(10);
        make.bottom().equalTo(*iconImageView_, kit::LayoutAttribute::Bottom);
        make.height().equalTo(kTypeHeight);
    });
    // The counters are chained from right to left starting at this label: each icon hangs on its
    // number, and the next number on that icon. A longer number therefore pushes everything to its
    // left further left, and all of them share this label's vertical centre.
    rewardLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(content).offset(-10);
        make.bottom().equalTo(content).offset(-15);
    });
    rewardImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*rewardLabel_, kit::LayoutAttribute::Left).offset(-4);
        make.centerY().equalTo(*rewardLabel_, kit::LayoutAttribute::CenterY);
        make.size().equalTo(kit::Size{14, 14});
    });
    likeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*rewardImageView_, kit::LayoutAttribute::Left).offset(-10);
        make.centerY().equalTo(*rewardLabel_, kit::LayoutAttribute::CenterY);
    });
    likeImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*likeLabel_, kit::LayoutAttribute::Left).offset(-4);
        make.centerY().equalTo(*rewardLabel_, kit::LayoutAttribute::CenterY);
        make.size().equalTo(kit::Size{12, 12});
    });
    browseLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*likeImageView_, kit::LayoutAttribute::Left).offset(-10);
        make.centerY().equalTo(*rewardLabel_, kit::LayoutAttribute::CenterY);
    });
    browseImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*browseLabel_, kit::LayoutAttribute::Left).offset(-4);
        make.centerY().equalTo(*rewardLabel_, kit::LayoutAttribute::CenterY);
        make.size().equalTo(kit::Size{14, 14});
    });
    lineView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(0.3);
    });
}

// A null model is replaced by an empty one, so a reused cell is cleared instead of keeping the
// previous row's texts, and model_ is non-null from the first call on.
void LumoGrassRootsInfomationCell::setModel(std::shared_ptr<LumoGrassRootsLibraryInfo> model)
{
    model_ = model ? std::move(model) : std::make_shared<LumoGrassRootsLibraryInfo>();
    setData(*model_);
}

void LumoGrassRootsInfomationCell::setData(const LumoGrassRootsLibraryInfo& model)
{
    UIImageViewUrlString::setImageWithUrlString(
        *iconImageView_, model.imageUrl, LumoBundleImage::named(kPlaceholderImageName));
    titleLabel_->setText(model.title.str());
    columnLabel_->setText(model.columnName.str() + " ");
    // A material without a creator gets an empty name, which also wipes the name left by an
    // earlier row.
    nameLabel_->setText(model.creator ? model.creator->nickName.str() : std::string());
    rewardLabel_->setText(std::to_string(model.rewardCount));
    likeLabel_->setText(std::to_string(model.likeCount));
    browseLabel_->setText(std::to_string(model.browseCount));
    // Called with the unchanged flag to refresh the time text, which is read from model_ and not
    // from the argument; model_ must therefore be set before setData, as setModel does.
    setIsShowEditButton(isShowEditButton_);
}

// Switches the row between its two layouts. It can be called before a model is set: the time is
// then empty, and setData calls this again once there is one.
void LumoGrassRootsInfomationCell::setIsShowEditButton(bool show)
{
    isShowEditButton_ = show;
    nameLabel_->setHidden(show);
    editButton_->setHidden(!show);
    if (show && model_)
        timeLabel_->setText(LumoLocalizedString::localizedFormat(kCreatedFormat, {model_->createTimeString.str()}));
    else
        timeLabel_->setText(model_ ? model_->pubTimeSting.str() : std::string());
    // Several constraints depend on the flag, so they are rebuilt after it has been stored.
    makeConstraints();
    setNeedsLayout();
}

// Offers withdraw for a shared material and share for one that is not, always followed by delete.
// The cell passes itself as the sheet's delegate through shared_from_this, so it must be owned by
// a shared pointer.
void LumoGrassRootsInfomationCell::editData()
{
    if (!model_)
        return;
    const char* first = model_->isShared() ? kWithdrawTitle : kShareTitle;
    auto sheet = LumoCirclesActionSheet::initWithTitle(std::nullopt,
        {LumoLocalizedString::localized(first), LumoLocalizedString::localized(kDeleteTitle)}, 1,
        std::dynamic_pointer_cast<LumoCircelsActionSheetDelegate>(shared_from_this()));
    sheet->show();
}

void LumoGrassRootsInfomationCell::actionSheet(LumoCirclesActionSheet&, long index)
{
    if (!model_ || !didClickEditData)
        return;
    // Sheet indexes start at kButtonTagBase, so kButtonTagBase + 1 gives entry 1, delete. Entry 0
    // repeats the isShared test of editData, so the order and the test must stay the same in both
    // places; other indexes do nothing.
    const long entry = index - LumoCirclesActionSheet::kButtonTagBase;
    if (entry == 0)
        didClickEditData(model_->Id, model_->isShared() ? kActionWithdraw : kActionShare, model_->state);
    else if (entry == 1)
        didClickEditData(model_->Id, kActionDelete, model_->state);
}
