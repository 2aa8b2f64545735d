/*
 * Draws one circle as a table row and runs the join request behind its button. setInfo stores the
 * record and fills the labels; layoutSubviews then measures those texts to place the views. A tap
 * sends the request, and its answer comes back through joinAnswered, which may write a new status
 * into the shared circle record. Filling and layout both branch on the cell type, so it must be
 * set before the circle. The static height method uses the same font sizes as the layout, so
 * change the two together.
 */
#include "circles/groups/circles/LumoCirclesOfJoinCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr graphics::Color kJoinCellTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kJoinCellGreyColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kJoinCellLineColor = graphics::Color::rgb(229, 229, 229);
constexpr double kJoinHudMargin = 5;

// One line cut at its tail lets layoutSubviews narrow a label to the text column without the text
// wrapping into the line below.
std::shared_ptr<kit::Label> joinCellLabel(double points, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(points));
    label->setTextColor(color);
    label->setNumberOfLines(1);
    label->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    return label;
}

// The height of the text's first line in the font; 0 for an empty text.
double joinCellOneLineHeight(const std::string& text, double points)
{
    // The limit of one line matches the labels, which joinCellLabel holds to one line as well.
    return graphics::TextMeasurer::boundingSize(
        text, graphics::Font::system(points), {0, 0}, graphics::LineBreakMode::TruncateTail, 1)
        .height;
}

std::string joinCellFormat(const char* format, long long value)
{
    // snprintf cuts a longer text to fit and still ends it with a zero. A 64-bit number takes at
    // most 20 characters, which leaves 43 bytes for the words around it.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string joinCellTopicCountText(const LumoDiscussGroupInfo& info)
{
    return joinCellFormat(LumoLocalizedString::localized("话题%lld").c_str(), info.subjectsCount);
}

std::string joinCellMemberCountText(const LumoDiscussGroupInfo& info)
{
    // Group type 0 shows no member count. The topic count comes first on that line, so nothing
    // shifts when this text is empty.
    if (info.groupType == 0)
        return {};
    return joinCellFormat(LumoLocalizedString::localized("%lld人").c_str(), info.membersCount);
}

} // namespace

// Builds the views without frames, since layoutSubviews sets them. The join state label is left
// out here and made by joinedLabel() when a status first needs it.
LumoCirclesOfJoinCell::LumoCirclesOfJoinCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    const auto& content = contentView();
    icon_ = std::make_shared<kit::ImageView>();
    // A radius of 27 is just under half of the 55 point side, so the icon looks round. Clipping is
    // needed for the picture to follow the corners.
    icon_->layer().setCornerRadius(27);
    icon_->setClipsToBounds(true);
    content->addSubview(icon_);

    joinButton_ = std::make_shared<kit::Button>(kit::Button::Type::System);
    joinButton_->setBackgroundImage(LumoBundleImage::named(kJoinImageName), kit::ControlStates::Normal);
    joinButton_->setBackgroundImage(LumoBundleImage::named(kJoinPressedImageName), kit::ControlStates::Highlighted);
    // The cell owns its button, so it outlives every tap the button sends.
    joinButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { joinToGroup(sender); }, this);
    // The button starts hidden and appears through showJoinButton, for a status of 0 or 3 or after
    // a refused join.
    joinButton_->setHidden(true);
    content->addSubview(joinButton_);

    titleLabel_ = joinCellLabel(kTitleFontSize, kJoinCellTitleColor);
    content->addSubview(titleLabel_);
    introductionLabel_ = joinCellLabel(kIntroductionFontSize, kJoinCellGreyColor);
    content->addSubview(introductionLabel_);
    subjectCount_ = joinCellLabel(kCountFontSize, kJoinCellGreyColor);
    content->addSubview(subjectCount_);
    countLabel_ = joinCellLabel(kCountFontSize, kJoinCellGreyColor);
    content->addSubview(countLabel_);
    // The width of 0 is provisional; layoutSubviews stretches the line from the text column to the
    // right edge.
    line_ = LumoLineView::initWithSize({0, kLineHeight}, kJoinCellLineColor);
    content->addSubview(line_);
}

// Calling this creates the label, so code that only wants to hide or place an existing one tests
// joinedLabel_ directly. The new label stays hidden until showJoinState gives it a text.
const std::shared_ptr<kit::Label>& LumoCirclesOfJoinCell::joinedLabel()
{
    if (!joinedLabel_) {
        joinedLabel_ = joinCellLabel(kJoinedFontSize, kJoinCellGreyColor);
        joinedLabel_->setHidden(true);
        contentView()->addSubview(joinedLabel_);
    }
    return joinedLabel_;
}

// A null circle only clears the record: the views are not refilled, and a tap then does nothing
// because joinToGroup checks info_.
void LumoCirclesOfJoinCell::setInfo(std::shared_ptr<LumoDiscussGroupInfo> info)
{
    info_ = std::move(info);
    if (!info_)
        return;
    setCellFrameWithInfo(*info_);
    setDataWithInfo(*info_);
}

// Sets no frame itself. It notes whether the description is empty and asks for a layout pass,
// which picks the height of the description line from that flag.
void LumoCirclesOfJoinCell::setCellFrameWithInfo(const LumoDiscussGroupInfo& info)
{
    emptyDescription_ = info.desc.str().empty();
    setNeedsLayout();
}

// Centres the icon, button and state label vertically, and stacks the texts downwards from the top
// margin. Each text's top depends on the measured height of the one above, so the order of the
// steps matters.
void LumoCirclesOfJoinCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double width = bounds.width();
    const double height = bounds.height();

    icon_->setFrame({kMargin, (height - kIconSide) / 2, kIconSide, kIconSide});
    const double buttonLeft = width - kMargin - kJoinButtonSide;
    joinButton_->setFrame({buttonLeft, (height - kJoinButtonSide) / 2, kJoinButtonSide, kJoinButtonSide});
    if (joinedLabel_) {
        // The state label is as wide as its text and ends at the right margin: a text 30 points
        // wide in a 375 point row starts at 375 - 15 - 30 = 330.
        const auto size = graphics::TextMeasurer::boundingSize(joinedLabel_->text(), joinedLabel_->font(), {0, 0});
        joinedLabel_->setFrame({width - kMargin - size.width, (height - size.height) / 2, size.width, size.height});
    }

    const double left = kMargin + kIconSide + kMargin;
    // Only the joinable type gives up room for the button. In a 375 point row the text starts at
    // 85; it ends at 330 - 15 = 315 when joinable, 230 points wide, and at 360 when plain, 275
    // points wide.
    const double right = (cellType_ == kCellTypeJoinable ? buttonLeft : width) - kMargin;
    // Keeps the width from going negative when the row is narrower than its fixed parts.
    const double textWidth = std::max(0.0, right - left);
    const double titleHeight = joinCellOneLineHeight(titleLabel_->text(), kTitleFontSize);
    titleLabel_->setFrame({left, kMargin, textWidth, titleHeight});
    const double introductionTop = kMargin + titleHeight + kGap;
    // An empty text would measure 0 and pull the count line up. The fixed 20 points keep it where
    // getCellHeightWithInfo expects it.
    const double introductionHeight = emptyDescription_
        ? kEmptyIntroductionHeight
        : joinCellOneLineHeight(introductionLabel_->text(), kIntroductionFontSize);
    introductionLabel_->setFrame({left, introductionTop, textWidth, introductionHeight});

    const double countTop = introductionTop + introductionHeight + kGap;
    const auto topics = graphics::TextMeasurer::boundingSize(subjectCount_->text(), subjectCount_->font(), {0, 0});
    subjectCount_->setFrame({left, countTop, topics.width, topics.height});
    const auto members = graphics::TextMeasurer::boundingSize(countLabel_->text(), countLabel_->font(), {0, 0});
    // The member count follows the topic count: with topics 40 points wide it starts at 85 + 40 +
    // 10 = 135.
    countLabel_->setFrame({left + topics.width + kGap, countTop, members.width, members.height});

    line_->setFrame({left, height - kLineHeight, std::max(0.0, width - left), kLineHeight});
}

void LumoCirclesOfJoinCell::setDataWithInfo(const LumoDiscussGroupInfo& info)
{
    UIImageViewUrlString::setImageWithUrlString(*icon_, info.iconURL, LumoBundleImage::named(kPlaceholderImageName));
    titleLabel_->setText(info.name.str());
    introductionLabel_->setText(info.desc.str());
    countLabel_->setText(joinCellMemberCountText(info));
    subjectCount_->setText(joinCellTopicCountText(info));

    if (cellType_ == kCellTypePlain) {
        joinButton_->setHidden(true);
        if (joinedLabel_)
            joinedLabel_->setHidden(true);
    } else if (cellType_ == kCellTypeJoinable) {
        // Statuses 0 and 3 both offer the button, while waiting and joined replace it with a word.
        // Both helpers set the button and the label together, so the two are not shown at once.
        switch (info.status) {
        case 0:
        case 3:
            showJoinButton();
            break;
        case LumoDiscussGroupInfo::kStatusWaiting:
            showJoinState("待审核");
            break;
        case LumoDiscussGroupInfo::kStatusJoined:
            showJoinState("已加入");
            break;
        default:
            break;
        }
    }
    // New texts have new widths, so the frames must be worked out again even when the row keeps
    // its size.
    setNeedsLayout();
}

void LumoCirclesOfJoinCell::showJoinButton()
{
    joinButton_->setHidden(false);
    if (joinedLabel_)
        joinedLabel_->setHidden(true);
}

// Takes the untranslated key and localizes it here, so callers must not pass translated text. The
// label's frame depends on its text, hence the new layout pass.
void LumoCirclesOfJoinCell::showJoinState(const char* text)
{
    joinButton_->setHidden(true);
    const auto& label = joinedLabel();
    label->setText(LumoLocalizedString::localized(text));
    label->setHidden(false);
    setNeedsLayout();
}

// Needs only the record, not a cell. With a title 19 points high, a description of 18 and counts
// of 15, the row is 19 + 15 + 10 + 18 + 10 + 15 + 15 + 0.3 = 102.3.
double LumoCirclesOfJoinCell::getCellHeightWithInfo(const LumoDiscussGroupInfo& info)
{
    const std::string& description = info.desc.str();
    const double title = joinCellOneLineHeight(info.name.str(), kTitleFontSize);
    // One line break is enough to switch to the fixed area of 36 points, however many lines
    // follow. A title 19 points high then gives 105.3.
    if (description.find('\n') != std::string::npos)
        return title + kMargin + kGap + kBrokenDescriptionHeight + kGap + kMargin + kLineHeight;
    // The description line and the count line in the fonts they are drawn with; an empty
    // description keeps its fixed line.
    const double introduction
        = description.empty() ? kEmptyIntroductionHeight : joinCellOneLineHeight(description, kIntroductionFontSize);
    const double counts = joinCellOneLineHeight(joinCellTopicCountText(info), kCountFontSize);
    return title + kMargin + kGap + introduction + kGap + counts + kMargin + kLineHeight;
}

// Shows the overlay and sends the request, but leaves the button and the status alone; those
// change in joinAnswered once the server has replied.
void LumoCirclesOfJoinCell::joinToGroup(kit::Control&)
{
    if (!info_)
        return;
    // Prefers the window the cell is in and falls back to the application's window. With neither,
    // the request still goes out, just without a new overlay.
    std::shared_ptr<kit::View> host;
    if (kit::Window* own = window())
        host = own->shared_from_this();
    else
        host = LumoShellHooks::applicationWindow();
    if (host) {
        hud_ = kit::ProgressHUD::showAddedTo(*host, true);
        hud_->setLabelText(LumoLocalizedString::localized("加入中..."));
        hud_->setMargin(kJoinHudMargin);
        // Takes the overlay out of the window once hidden, so repeated joins don't pile up views
        // there.
        hud_->setRemoveFromSuperViewOnHide(true);
    }
    // The handlers hold the cell and the overlay weakly, so a pending request keeps neither alive.
    // The circle is held strongly, because its status must be written even if the row has moved on
    // to another circle.
    std::weak_ptr<kit::ProgressHUD> weakHud = hud_;
    auto weakSelf = std::weak_ptr(std::static_pointer_cast<LumoCirclesOfJoinCell>(shared_from_this()));
    const auto circle = info_;
    transfers_.keep(LumoCirclesRequestManager::postGroupJoinWithGroupId(
        foundation::Value(circle->groupId),
        [weakSelf, weakHud, circle](const foundation::Json& answer) {
            if (auto hud = weakHud.lock())
                hud->hide(true);
            const long long result = foundation::JsonReader(answer)["result"].integerValue();
            if (auto cell = weakSelf.lock())
                cell->joinAnswered(circle, result);
        },
        [weakHud](const net::Error&, bool) {
            if (auto hud = weakHud.lock())
                hud->hide(true);
        }));
}

// Circles are compared by pointer, so a row given a fresh record for the same circle counts as
// showing another one. The status is written and the message shown either way; a result other than
// 0, 1 or 2 changes nothing.
void LumoCirclesOfJoinCell::joinAnswered(const std::shared_ptr<LumoDiscussGroupInfo>& circle, long long result)
{
    // The row shows the answer only while it still shows the circle that was joined.
    const bool showsCircle = info_ == circle;
    switch (result) {
    case 0:
        if (showsCircle)
            showJoinButton();
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("加入失败"));
        break;
    case 1:
        circle->status = LumoDiscussGroupInfo::kStatusWaiting;
        if (showsCircle)
            showJoinState("待审核");
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("已经申请加入"));
        break;
    case 2: {
        circle->status = LumoDiscussGroupInfo::kStatusJoined;
        if (showsCircle)
            showJoinState("已加入");
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("已经成功加入"));
        auto& center = foundation::NotificationCenter::defaultCenter();
        // Holding the cell keeps it alive through both posts, even if an observer drops the row
        // while reloading its list.
        const auto self = shared_from_this();
        // My circles gains the circle; all circles shows its new state.
        center.post(kNotificationRefreshCirclesList, foundation::NotificationObject(self));
        center.post(kNotificationRefreshAllCirclesList, foundation::NotificationObject(self));
        break;
    }
    default:
        break;
    }
}
