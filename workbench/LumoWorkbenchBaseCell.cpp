/*
 * Builds the rows of the workbench's received and sent lists and sizes each one to its text.
 * makeCell picks a class by name, the constructors create the subviews with the frames that do not
 * depend on the data, and setData fills in one item. Since the description has no fixed height,
 * setData sets its text, measures it, and derives the row height and whatever hangs from the
 * bottom edge. Cells are reused, so state left by an earlier item has to be overwritten.
 */
#include "workbench/LumoWorkbenchBaseCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewAutoResize.h"

#include "platform/kit/Screen.h"

#include <functional>
#include <map>

namespace {

constexpr double kCellBadgeWidth = 35;
constexpr double kCellBadgeHeight = 20;
constexpr double kCounterWidth = 65;
constexpr double kCounterHeight = 15;
// Shared by the reviewed marks of both lists through commentMark.
constexpr graphics::Color kCellCommentColor = graphics::Color::rgb(254, 177, 44);
// Compared with the item's task state, whereas kReviewedState is compared with its comment state;
// the two numbers belong to different fields.
constexpr long long kRecalledState = 4;
constexpr double kSentTimeHeight = 15;
constexpr long long kReviewedState = 2;

double cellScreenWidth() { return kit::Screen::main().size().width; }

std::shared_ptr<kit::Label> cellLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

// The button comes back without a frame or a parent; the received cell adds it and places it in
// setData, once the row height is known.
std::shared_ptr<LumoImageTextButton> counter(const char* image)
{
    LumoImageTextButton::Property property;
    property.imgTextDistance = 14;
    property.font = graphics::Font::system(11);
    property.alignment = 3;
    property.number = 0;
    property.image = LumoBundleImage::named(image);
    auto button = LumoImageTextButton::showImageTextButtonByProperty(property, {}, {});
    // Display only: a tap selects the row.
    button->setUserInteractionEnabled(false);
    return button;
}

// The count as text; a missing count is "0".
std::string countText(const foundation::Number& count)
{
    return count.isNothing() ? std::string("0") : std::to_string(count.integerValue());
}

// Adds the label to the content and leaves its frame to the caller, because the mark sits beside a
// name label whose width differs between the two lists.
std::shared_ptr<kit::Label> commentMark(kit::View& content)
{
    auto label = cellLabel(12, kCellCommentColor);
    content.addSubview(label);
    return label;
}

} // namespace

LumoReceivedLabelView::LumoReceivedLabelView()
{
    background_ = std::make_shared<kit::ImageView>(LumoBundleImage::named("work_bg_label"));
    background_->setClipsToBounds(true);
    addSubview(background_);
    titleLabel_ = cellLabel(12, graphics::Color::white());
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    addSubview(titleLabel_);
}

void LumoReceivedLabelView::setLabelText(const std::string& text) { titleLabel_->setText(text); }

// Both subviews fill the badge, so its size is decided solely by the frame the cell gives it.
void LumoReceivedLabelView::layoutSubviews()
{
    kit::View::layoutSubviews();
    background_->setFrame(bounds());
    titleLabel_->setFrame(bounds());
}

LumoWorkbenchBaseCell::LumoWorkbenchBaseCell(const std::string& reuseIdentifier, bool isShowLabelView)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier)
{
    // A starting height only; the setData of the received and sent cells replaces it with the
    // measured one.
    setFrame({0, 0, cellScreenWidth(), 44});
    if (isShowLabelView && !labelView_) {
        labelView_ = std::make_shared<LumoReceivedLabelView>();
        // On a screen 375 wide the badge starts at 375 - 10 - 35 = 330 and ends 10 points before
        // the right edge, flush with the top of the row.
        labelView_->setFrame({cellScreenWidth() - 10 - kCellBadgeWidth, 0, kCellBadgeWidth, kCellBadgeHeight});
        contentView()->addSubview(labelView_);
    }
}

std::shared_ptr<LumoWorkbenchBaseCell> LumoWorkbenchBaseCell::makeCell(
    const std::string& className, const std::string& reuseIdentifier, bool isShowLabelView)
{
    using Make = std::function<std::shared_ptr<LumoWorkbenchBaseCell>(const std::string&, bool)>;
    // Built once, at the first call. A new cell class needs an entry here under the exact name its
    // callers pass.
    static const std::map<std::string, Make, std::less<>> makers = {
        {"LumoWorkbenchMyReceivedCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchMyReceivedCell>(id, badge); }},
        {"LumoWorkbenchStoreDisplayCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchStoreDisplayCell>(id, badge); }},
        {"LumoWorkbenchPatrolMyReceiveCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchPatrolMyReceiveCell>(id, badge); }},
        {"LumoWorkbenchSalesMyReceiveCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchSalesMyReceiveCell>(id, badge); }},
        {"LumoWorkbenchMeetingMyReceiveCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchMeetingMyReceiveCell>(id, badge); }},
        {"LumoWorkbenchMySendCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchMySendCell>(id, badge); }},
        {"LumoWorkbenchStoreReportCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchStoreReportCell>(id, badge); }},
        {"LumoWorkbenchPartolMySendCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchPartolMySendCell>(id, badge); }},
        {"LumoWorkbenchSalesMySendCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchSalesMySendCell>(id, badge); }},
        {"LumoWorkbenchMeetingMySendCell", [](auto& id, bool badge) { return std::make_shared<LumoWorkbenchMeetingMySendCell>(id, badge); }},
    };
    // An unlisted name yields null, so the caller has to check the result.
    const auto found = makers.find(className);
    return found == makers.end() ? nullptr : found->second(reuseIdentifier, isShowLabelView);
}

// The base has no labels to fill; the derived cells override this.
void LumoWorkbenchBaseCell::setData(const std::shared_ptr<LumoWorkbenchTaskItems>&) {}

void LumoWorkbenchBaseCell::setReceived(const std::string& received)
{
    // The text is kept even when the cell was made without a badge.
    received_ = received;
    if (labelView_)
        labelView_->setLabelText(received);
}

// Needs a contentLabel that a derived constructor has made and that already holds its final text
// and font, because the measurement reads both.
void LumoWorkbenchBaseCell::placeDescription(kit::Point origin)
{
    // Zero means no limit on the number of lines, so the label can show the full measured height.
    contentLabel->setNumberOfLines(0);
    // The width leaves 15 points on either side: 345 on a screen 375 wide.
    const kit::Size size = UILabelResize::measuredSize(contentLabel->text(), cellScreenWidth() - 30, contentLabel->font());
    contentLabel->setFrame({origin.x, origin.y, size.width, size.height});
}

void LumoWorkbenchBaseCell::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::TableViewCell::drawRect(context, rect);
    // The separator's position follows the current height: in a row 100 high it is drawn at 99.7.
    // A change of height therefore needs a redraw.
    const double y = bounds().height() - 0.3;
    UIViewAutoResize::drawLineWithLineWidth(context, 0.3, kLineColor, {0, y}, {bounds().width(), y});
}

LumoWorkbenchBaseMyReceiveCell::LumoWorkbenchBaseMyReceiveCell(const std::string& reuseIdentifier, bool isShowLabelView)
    : LumoWorkbenchBaseCell(reuseIdentifier, isShowLabelView)
{
    const double width = cellScreenWidth();
    kit::View& content = *contentView();
    titleImageView = std::make_shared<kit::ImageView>(kit::Rect{15, 14, 30, 30});
    titleImageView->setClipsToBounds(true);
    // Half of the 30-point side, which makes the picture a circle.
    titleImageView->layer().setCornerRadius(15);
    content.addSubview(titleImageView);
    nameLabel = cellLabel(16, graphics::Color::rgb(51, 51, 51));
    nameLabel->setFrame({57, 14, width - 55 - 57, 18});
    content.addSubview(nameLabel);
    timeLabel = cellLabel(10, graphics::Color::rgb(153, 153, 153));
    // The time ends at 32 + 12 = 44, level with the bottom of the picture at 14 + 30.
    timeLabel->setFrame({57, 44 - 12, width - 55 - 57, 12});
    content.addSubview(timeLabel);
    replyButton = counter("comments");
    content.addSubview(replyButton);
    likeButton = counter("ThumbUp");
    content.addSubview(likeButton);
}

LumoWorkbenchMyReceivedCell::LumoWorkbenchMyReceivedCell(const std::string& reuseIdentifier, bool isShowLabelView)
    : LumoWorkbenchBaseMyReceiveCell(reuseIdentifier, isShowLabelView)
{
    contentLabel = cellLabel(14, graphics::Color::rgb(102, 102, 102));
    contentView()->addSubview(contentLabel);
    locationLabel = cellLabel(11, graphics::Color::rgb(153, 153, 153));
    contentView()->addSubview(locationLabel);
}

void LumoWorkbenchMyReceivedCell::setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    // Without an item the cell keeps its previous texts and size.
    if (!item)
        return;
    const double width = cellScreenWidth();
    UIImageViewUrlString::setImageWithUrlString(
        *titleImageView, item->avatarUrl, LumoCommonMethod::returnSexHead(item->sex));
    nameLabel->setText(item->realName.str());
    timeLabel->setText(item->getSendTime());
    contentLabel->setText(item->itemDesc.str());
    // 59 is 15 points below the picture's lower edge at 44.
    placeDescription({15, 59});
    locationLabel->setText(item->deptPath.str());
    likeButton->setNumber(countText(item->appraiseCount));
    replyButton->setNumber(countText(item->commentCount));
    setReceived(item->typeString().value_or(""));
    // The 45 points are a gap of 15, the counter row of 15 and a margin of 15. A description 34
    // high ends at 93 and gives a row of 138, with the counters at 108.
    const double height = contentLabel->frame().maxY() + 45;
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
    const double counterY = height - 15 - kCounterHeight;
    // Placed from right to left: on a screen 375 wide the reply counter starts at 295 and the like
    // counter at 295 - 12 - 65 = 218.
    replyButton->setFrame({width - 15 - kCounterWidth, counterY, kCounterWidth, kCounterHeight});
    likeButton->setFrame({width - 15 - kCounterWidth - 12 - kCounterWidth, counterY, kCounterWidth, kCounterHeight});
    // Reads the like counter's new frame, so it must come after that is set. With the counter at
    // 218 the location is 188 wide and ends at 203, 15 points short of it.
    locationLabel->setFrame({15, counterY, likeButton->frame().minX() - 15 - 15, kCounterHeight});
    // Redraws the separator at the new bottom edge.
    setNeedsDisplay();
}

LumoWorkbenchStoreDisplayCell::LumoWorkbenchStoreDisplayCell(const std::string& reuseIdentifier, bool isShowLabelView)
    : LumoWorkbenchMyReceivedCell(reuseIdentifier, isShowLabelView)
{
    commentLabel = commentMark(*contentView());
    const kit::Rect name = nameLabel->frame();
    // At a width of 375 the name ends at 320, so the mark starts at 325 and is 42.5 wide, leaving
    // 7.5 points at the right.
    commentLabel->setFrame({name.maxX() + 5, name.minY(), cellScreenWidth() - 7.5 - name.maxX() - 5, name.height()});
}

void LumoWorkbenchStoreDisplayCell::setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    LumoWorkbenchMyReceivedCell::setData(item);
    // Written on both outcomes, so a reused cell loses the mark of its former row. A null item
    // clears it too, although the call above then changes nothing.
    commentLabel->setText(item && item->getCommentState() == kReviewedState ? "已点评" : "");
}

LumoWorkbenchMySendCell::LumoWorkbenchMySendCell(const std::string& reuseIdentifier, bool isShowLabelView)
    : LumoWorkbenchBaseMySendCell(reuseIdentifier, isShowLabelView)
{
    const double width = cellScreenWidth();
    kit::View& content = *contentView();
    nameLabel = cellLabel(16, graphics::Color::rgb(51, 51, 51));
    nameLabel->setFrame({15, 15, width - 76, 15});
    content.addSubview(nameLabel);
    timeLabel = cellLabel(12, graphics::Color::rgb(153, 153, 153));
    // 15 high rather than 10, so the 12-point time is not cut.
    timeLabel->setFrame({15, 40, width - 120, kSentTimeHeight});
    content.addSubview(timeLabel);
    contentLabel = cellLabel(14, graphics::Color::rgb(102, 102, 102));
    content.addSubview(contentLabel);
    revokedLabel = cellLabel(14, LumoKitStyle::themeColor());
    revokedLabel->setTextAlignment(kit::TextAlignment::Right);
    revokedLabel->setText("已撤回");
    const kit::Rect time = timeLabel->frame();
    // At a width of 375 the time ends at 270, so this label runs from 280 to 360, centred on the
    // height of the time.
    revokedLabel->setFrame({time.maxX() + 10, time.midY() - 7.5, 80, 15});
    revokedLabel->setHidden(true);
    content.addSubview(revokedLabel);
}

void LumoWorkbenchMySendCell::setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    if (!item)
        return;
    const double width = cellScreenWidth();
    nameLabel->setText("我发送给:" + item->feedbackUsernames.str());
    timeLabel->setText(item->getSendTime());
    contentLabel->setText(item->itemDesc.str());
    // Starts below the time at 40 + 15 + 10 = 65, in line with its left edge.
    placeDescription({timeLabel->frame().minX(), timeLabel->frame().maxY() + 10});
    setReceived(item->typeString().value_or(""));
    // Set for every item, in both directions, so a recalled row does not leave its label showing
    // on the next one.
    revokedLabel->setHidden(item->getTaskState() != kRecalledState);
    // No counter row here, just a margin: a description 34 high ends at 99 and the row is 114
    // high.
    const double height = contentLabel->frame().maxY() + 15;
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
    setNeedsDisplay();
}

LumoWorkbenchStoreReportCell::LumoWorkbenchStoreReportCell(const std::string& reuseIdentifier, bool isShowLabelView)
    : LumoWorkbenchMySendCell(reuseIdentifier, isShowLabelView)
{
    commentLabel = commentMark(*contentView());
    const kit::Rect name = nameLabel->frame();
    // The name is wider in this list: at 375 it ends at 314, and the mark takes 48.5 points from
    // 319.
    commentLabel->setFrame({name.maxX() + 5, name.minY(), cellScreenWidth() - 7.5 - name.maxX() - 5, name.height()});
}

void LumoWorkbenchStoreReportCell::setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    LumoWorkbenchMySendCell::setData(item);
    // Runs after the base has filled the row, and also for a null item, where it clears the mark.
    commentLabel->setText(item && item->getCommentState() == kReviewedState ? "已点评" : "");
}
