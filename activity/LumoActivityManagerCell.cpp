/*
 * Builds a row's views once and refills them for each record. The constructor creates the views
 * and their constraints, then setSubjectLayout ties the row's bottom to the last text line in use,
 * which gives the row its height. setModel fills in the picture and texts and repeats that step,
 * because the last line depends on the record. Read colouring is a switch that stays on: after
 * setSetGary(true), each later setModel looks up the read mark again in the cache database.
 */
#include "activity/LumoActivityManagerCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kTitleFontSize = 16;
constexpr double kTimeFontSize = 12;
constexpr double kCardRadius = 6;
constexpr double kCardBorderWidth = 0.5;

// Zero lines means no limit, so a long name wraps and makes the row taller instead of being cut
// off.
std::shared_ptr<kit::Label> makeLabel(double fontSize)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(LumoActivityManagerCell::kTextColor);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

// setSubjectLayout has to follow recreateContentView, because it constrains spacerView_ against
// labels created there. It starts without the join line, as there is no record yet.
LumoActivityManagerCell::LumoActivityManagerCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    recreateContentView();
    setSubjectLayout(false);
}

// Picture, name, time and join line each hang from the bottom of the one above, so a name that
// wraps pushes the rest down. spacerView_ gets its constraints only in setSubjectLayout.
void LumoActivityManagerCell::recreateContentView()
{
    kit::View& content = *contentView();
    content.setBackgroundColor(graphics::Color::white());
    // The card is a background of the row; the picture and texts lie over it, so the row's
    // height follows them.
    cardView_ = std::make_shared<kit::View>();
    cardView_->setBackgroundColor(graphics::Color::white());
    cardView_->layer().setCornerRadius(kCardRadius);
    cardView_->layer().setMasksToBounds(true);
    cardView_->layer().setBorderWidth(kCardBorderWidth);
    cardView_->layer().setBorderColor(kCardBorderColor);
    content.addSubview(cardView_);

    imageView_ = std::make_shared<kit::ImageView>();
    imageView_->layer().setCornerRadius(kCardRadius);
    imageView_->layer().setMasksToBounds(true);
    content.addSubview(imageView_);
    titleLabel_ = makeLabel(kTitleFontSize);
    content.addSubview(titleLabel_);
    timeLabel_ = makeLabel(kTimeFontSize);
    content.addSubview(timeLabel_);
    attendLabel_ = makeLabel(kTimeFontSize);
    content.addSubview(attendLabel_);
    spacerView_ = std::make_shared<kit::View>();
    spacerView_->setBackgroundColor(kSpacerColor);
    content.addSubview(spacerView_);

    // Fixed once per cell from the screen's width, not the row's. On a 375-point screen the
    // picture is 375 - 20 = 355 wide and 0.353 * 355, about 125.3, high.
    const double imageHeight = kImageRatio * (kit::Screen::main().size().width - 2 * kCardInset);
    cardView_->makeConstraints([&](kit::ConstraintMaker& make) { make.edges().equalTo(content).inset(kCardInset); });
    imageView_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().left().equalTo(content).offset(kCardInset);
        make.right().equalTo(content).offset(-kCardInset);
        make.height().equalTo(imageHeight);
    });
    const double textInset = kCardInset + kTextInset;
    titleLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*imageView_, kit::LayoutAttribute::Bottom).offset(kGap);
        make.left().equalTo(content).offset(textInset);
        make.right().equalTo(content).offset(-textInset);
    });
    timeLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(kGap);
        make.left().equalTo(content).offset(textInset);
        make.right().equalTo(content).offset(-textInset);
    });
    attendLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*timeLabel_, kit::LayoutAttribute::Bottom).offset(kGap);
        make.left().equalTo(content).offset(textInset);
        make.right().equalTo(content).offset(-textInset);
    });
}

// Remaking drops the spacer's earlier constraints; adding to them would hold a reused cell to the
// time line and the join line at once.
void LumoActivityManagerCell::setSubjectLayout(bool showsAttendLine)
{
    kit::View& content = *contentView();
    const kit::Label& last = showsAttendLine ? *attendLabel_ : *timeLabel_;
    const double textInset = kCardInset + kTextInset;
    // No height of its own: the card ends kCardEndBelowText below the last line.
    spacerView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(last, kit::LayoutAttribute::Bottom).offset(kGap);
        make.left().equalTo(content).offset(textInset);
        make.right().equalTo(content).offset(-textInset);
        make.height().equalTo(0.0);
        // With the last line ending at y, the spacer lies at y + 10 and the row ends 10 - 5 = 5
        // below it, at y + 15. The card stops 10 above the row's end, so at y + 5.
        make.bottom().equalTo(content).offset(-(kCardInset - kCardEndBelowText));
    });
    setNeedsLayout();
}

void LumoActivityManagerCell::setModel(std::shared_ptr<LumoActivityManagerItemInfo> model)
{
    model_ = std::move(model);
    // A null record is drawn as a default-built one, which overwrites the texts of a reused cell,
    // while model_ itself stays null.
    const auto info = model_ ? model_ : std::make_shared<LumoActivityManagerItemInfo>();
    UIImageViewUrlString::setImageWithUrlString(
        *imageView_, info->activityImg, LumoBundleImage::named("image_placeholder"));
    titleLabel_->setText(info->activityName.str());
    timeLabel_->setText(LumoLocalizedString::localizedFormat(
        "活动时间: %@ - %@", {info->beginTime.str(), info->endTime.str()}));
    // A join time number of 0 means not joined. Hiding the label does not take it out of the
    // layout, so setSubjectLayout must also move the row's end up to the time line.
    const bool joined = info->attendTimeNumber.integerValue() != 0;
    attendLabel_->setText(joined ? LumoLocalizedString::localizedFormat("已 参 与：%@", {info->attendTime.str()}) : "");
    attendLabel_->setHidden(!joined);
    setSubjectLayout(joined);
    // A reused cell still has the colour of its previous record. Cells never switched on, such as
    // one that only measures, skip the database lookup here.
    if (setGary_)
        setSetGary(true);
}

void LumoActivityManagerCell::setSetGary(bool gary)
{
    if (!gary)
        return;
    setGary_ = true;
    // Both outcomes assign a colour, so a cell going from a read to an unread record gets its dark
    // text back. A null record counts as unread.
    const bool read = model_ && isMarkedRead(model_->activityId);
    const graphics::Color color = read ? kReadTextColor : kTextColor;
    titleLabel_->setTextColor(color);
    timeLabel_->setTextColor(color);
    attendLabel_->setTextColor(color);
}

// Fetches the marks on each call and scans them for one that matches both user and activity,
// compared as text. An activity without an id, or a query without a result, counts as unread.
bool LumoActivityManagerCell::isMarkedRead(const foundation::Number& activityId)
{
    if (activityId.isNothing())
        return false;
    const std::string userId = LoginResultInfo::sharedLoginResult()->userId.stringValue();
    const std::string detailId = activityId.stringValue();
    const auto marks =
        LumoCacheDatabase::shareInstance().queryCacheDBAllReadedDataWithTableName(LumoCacheDatabase::DateBaseReadedListName);
    if (!marks)
        return false;
    return std::any_of(marks->begin(), marks->end(), [&](const LumoReadMarkRecord& mark) {
        return mark.userId.str() == userId && mark.detailId.str() == detailId;
    });
}
