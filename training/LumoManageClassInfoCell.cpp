/*
 * Builds the cells that introduce a class, laid out in full when they are made: static factories
 * stack views from top to bottom across the main screen's width and then set the cell's frame to
 * the height reached. Block cells (title, introduction, teachers) are bare kit cells that close
 * with a gap strip, while the line cells for members and address grow out of simpleCellWithContent
 * and close with a thin line. The member cell also carries a button, whose tap travels through
 * clickMembersButton to the weakly held delegate. Nothing is laid out again later, so a changed
 * record or screen width needs a new cell.
 */
#include "training/LumoManageClassInfoCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <string>

namespace {

double screenWidth() { return kit::Screen::main().size().width; }

// Falls back to the cell itself when it has no content view. The cast gives both branches the same
// reference type, so the result refers to the real view and not to a copy.
kit::View& hostOf(kit::TableViewCell& cell)
{
    return cell.contentView() ? *cell.contentView() : static_cast<kit::View&>(cell);
}

// One line at the width, as high as its text but at least the font size + 4, cut with "…".
std::shared_ptr<kit::Label> oneLineLabel(std::string_view text, double width, double fontSize, graphics::Color color)
{
    auto label = UILabelResize::initLabelWithMaxLines(1, text, width, graphics::Font::system(fontSize));
    label->setNumberOfLines(1);
    label->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    label->setTextColor(color);
    return label;
}

std::shared_ptr<kit::Label> resizedLabel(std::string_view text, double width, double fontSize, graphics::Color color)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

// The title of a block at (15, 15), with the theme-colour block at the left edge when asked.
double addBlockTitle(kit::View& host, std::string_view title, bool showsBlock)
{
    using Cell = LumoManageClassInfoCell;
    auto label = oneLineLabel(title, screenWidth() - 2 * Cell::kInset, Cell::kTitleFontSize, Cell::kTitleColor);
    UIViewFrame::setOrigin(*label, {Cell::kInset, Cell::kInset});
    host.addSubview(label);
    if (showsBlock) {
        auto block = LumoLineView::initWithSize(Cell::kBlockSize, LumoKitStyle::themeColor());
        // The anchor {0, 0.5} puts the middle of the block's left edge on this point, which keeps
        // it centred on the title whatever the title's height.
        UIViewFrame::setPosition(*block, {0, label->frame().center().y}, {0, 0.5});
        host.addSubview(block);
    }
    // Returns the title's height alone, without the inset above it; callers add kInset themselves
    // to get the title's bottom edge.
    return UIViewFrame::height(*label);
}

// Places the strip with its top at y. The cell's height isn't touched, so the caller must add
// kGapHeight to it.
void addGap(kit::View& host, double y)
{
    auto gap = LumoLineView::initWithSize({screenWidth(), LumoManageClassInfoCell::kGapHeight},
        LumoManageClassInfoCell::kGapColor);
    UIViewFrame::setOrigin(*gap, {0, y});
    host.addSubview(gap);
}

std::shared_ptr<kit::TableViewCell> plainCell()
{
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

} // namespace

LumoManageClassInfoCell::LumoManageClassInfoCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

// Shared layout of the title and introduction cells. With an inset of 15, a title 20 high and a
// content text 40 high, the text starts at 15 + 20 + 12 = 47 and ends at 87, the gap starts at
// 101, and the cell is 101 + kGapHeight high.
std::shared_ptr<kit::TableViewCell> LumoManageClassInfoCell::normalTableViewCellWithTitle(
    std::string_view title, std::string_view content, bool showsBlock)
{
    auto cell = plainCell();
    kit::View& host = hostOf(*cell);
    const double width = screenWidth();
    const double titleHeight = addBlockTitle(host, title, showsBlock);
    auto text = resizedLabel(content, width - 2 * kInset, kContentFontSize, kContentColor);
    UIViewFrame::setOrigin(*text, {kInset, kInset + titleHeight + 12});
    host.addSubview(text);
    const double gapTop = UIViewFrame::bottom(*text) + 14;
    addGap(host, gapTop);
    cell->setFrame({0, 0, width, gapTop + kGapHeight});
    return cell;
}

std::shared_ptr<kit::TableViewCell> LumoManageClassInfoCell::titleCellWithClassInfo(const LumoManageClassInfo& classInfo)
{
    // Uses the date texts the record formatted when it was built, so this cell and the record
    // can't differ in format.
    const std::string time = LumoLocalizedString::fill("%@：%@ ~ %@",
        {LumoLocalizedString::localized("上课时间"), classInfo.startTimeString.str(), classInfo.endTimeString.str()});
    return normalTableViewCellWithTitle(classInfo.name.str(), time, false);
}

std::shared_ptr<kit::TableViewCell> LumoManageClassInfoCell::introCellWithClassInfo(const LumoManageClassInfo& classInfo)
{
    return normalTableViewCellWithTitle(LumoLocalizedString::localized("班级简介"), classInfo.desc.str(), true);
}

std::shared_ptr<kit::TableViewCell> LumoManageClassInfoCell::teacherCellWithTeacherInfos(
    const std::vector<std::shared_ptr<LumoFamousTeacherInfo>>& teacherInfos)
{
    auto cell = plainCell();
    kit::View& host = hostOf(*cell);
    // y is the running bottom edge: it starts under the title and grows by the height of each
    // teacher view. With no teachers the gap therefore follows the title directly.
    double y = kInset + addBlockTitle(host, LumoLocalizedString::localized("讲师简介"), true);
    for (const auto& teacher : teacherInfos) {
        // A null entry is passed over before y moves, so it leaves no empty space.
        if (!teacher)
            continue;
        auto view = teacherViewWithTeacherInfo(*teacher);
        UIViewFrame::setOrigin(*view, {0, y});
        host.addSubview(view);
        y += UIViewFrame::height(*view);
    }
    addGap(host, y);
    cell->setFrame({0, 0, screenWidth(), y + kGapHeight});
    return cell;
}

// Starts with height 0 and gets its real height only after name, description and tags are placed.
// teacherCellWithTeacherInfos relies on that height to position the next teacher.
std::shared_ptr<kit::View> LumoManageClassInfoCell::teacherViewWithTeacherInfo(const LumoFamousTeacherInfo& teacherInfo)
{
    const double width = screenWidth();
    auto view = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    auto name = oneLineLabel(teacherInfo.name.str(), width - 2 * kInset, kTeacherNameFontSize, kTitleColor);
    UIViewFrame::setOrigin(*name, {kInset, 12});
    view->addSubview(name);
    auto desc = resizedLabel(teacherInfo.desc.str(), width - 2 * kInset, kContentFontSize, kContentColor);
    UIViewFrame::setOrigin(*desc, {kInset, 12 + UIViewFrame::height(*name) + 12});
    view->addSubview(desc);

    // The 17 points are counted even when there are no tags; the view then ends 17 + 0 + 14 = 31
    // points below the description.
    const double stripTop = UIViewFrame::bottom(*desc) + 17;
    double stripHeight = 0;
    if (teacherInfo.tagNames && !teacherInfo.tagNames->empty()) {
        auto strip = std::make_shared<kit::View>(kit::Rect{0, stripTop, width, 0});
        double x = kInset;
        double y = 0;
        double lastHeight = 0;
        for (const auto& tagName : *teacherInfo.tagNames) {
            auto tag = tagLabelWithName(tagName.str());
            const kit::Size size = UIViewFrame::size(*tag);
            // Wraps to a new row when the tag would cross the right edge of the screen. At width
            // 320 with an inset of 15, tags 100 wide land at x 15 and 125; a third at 235 would
            // reach 335, so it moves to x 15, one tag height plus 10 lower.
            if (x + size.width > width) {
                y += size.height + 10;
                x = kInset;
            }
            UIViewFrame::setOrigin(*tag, {x, y});
            strip->addSubview(tag);
            x += size.width + 10;
            lastHeight = size.height;
        }
        // y is the top of the last row, so that row's height is still to be added. Two rows of
        // tags 22 high give y = 32 and a strip height of 54.
        stripHeight = y + lastHeight;
        UIViewFrame::setHeight(*strip, stripHeight);
        view->addSubview(strip);
    }
    const double height = stripTop + stripHeight + 14;
    UIViewFrame::setHeight(*view, height);
    auto line = LumoLineView::initWithSize({width - kInset, 0.5}, kGapColor);
    // Anchored by its top right corner, the line starts kInset from the left and runs to the right
    // edge. Its top sits on the view's bottom, so it adds nothing to the height the teacher cell
    // sums up.
    UIViewFrame::setPosition(*line, {width, height}, {1, 0});
    view->addSubview(line);
    return view;
}

std::shared_ptr<kit::Label> LumoManageClassInfoCell::tagLabelWithName(std::string_view name)
{
    const graphics::Font font = graphics::Font::system(kTagFontSize);
    const kit::Size text = UILabelResize::measuredSize(name, screenWidth(), font);
    // The 14 and 6 are padding shared between both sides: a text of 40 by 16 gives a label of 54
    // by 22, with 7 points left and right and 3 above and below.
    auto label = std::make_shared<kit::Label>(
        kit::Rect{0, 0, std::min(text.width, screenWidth()) + 14, text.height + 6});
    label->setFont(font);
    label->setText(std::string(name));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setTextColor(graphics::Color::white());
    label->setBackgroundColor(kTagColor);
    // Half the height as radius makes the ends semicircles. It is read from the label's frame, so
    // the frame must be set before this.
    label->layer().setCornerRadius(UIViewFrame::height(*label) / 2);
    label->setClipsToBounds(true);
    return label;
}

// Base of the member and address cells. The 27 added to the height is twice the top offset of
// 13.5, so the text has equal space above and below: a text 20 high gives a cell of 47. The
// closing line is anchored at its bottom edge and so lies within that height.
std::shared_ptr<LumoManageClassInfoCell> LumoManageClassInfoCell::simpleCellWithContent(std::string_view content)
{
    auto cell = std::make_shared<LumoManageClassInfoCell>();
    kit::View& host = hostOf(*cell);
    const double width = screenWidth();
    auto text = resizedLabel(content, width - 2 * kInset, kTitleFontSize, kTitleColor);
    UIViewFrame::setOrigin(*text, {kInset, 13.5});
    host.addSubview(text);
    const double height = UIViewFrame::height(*text) + 27;
    cell->setFrame({0, 0, width, height});
    auto line = LumoLineView::initWithSize({width, 0.5});
    UIViewFrame::setPosition(*line, {0, height}, {0, 1});
    host.addSubview(line);
    return cell;
}

std::shared_ptr<LumoManageClassInfoCell> LumoManageClassInfoCell::memberCellWithClassInfo(
    const LumoManageClassInfo& classInfo)
{
    auto cell = simpleCellWithContent(LumoLocalizedString::fill("%@：%@/%@",
        {LumoLocalizedString::localized("上课人数"), classInfo.joinedNumber.stringValue(),
            classInfo.maxJoinNumber.stringValue()}));
    // simpleCellWithContent has already set the frame; its size is what places the button at the
    // right inset and centres it vertically.
    const double width = UIViewFrame::width(*cell);
    const double height = UIViewFrame::height(*cell);

    auto tag = UILabelLumoCustomLabel::labelWithName(LumoLocalizedString::localized("学员列表"), kMembersColor);
    tag->layer().setCornerRadius(4);
    tag->setFrame({0, 0, kMembersButtonSize.width, kMembersButtonSize.height});
    // The tag covers the whole button and only draws its look. With interaction on, it could take
    // the touch before the button does.
    tag->setUserInteractionEnabled(false);
    auto button = std::make_shared<kit::Button>(kit::Rect{width - kInset - kMembersButtonSize.width,
        (height - kMembersButtonSize.height) / 2, kMembersButtonSize.width, kMembersButtonSize.height});
    button->setTag(kMembersButtonTag);
    button->addSubview(tag);
    // Hidden instead of left out, so membersButton_ is set for every member cell. The choice is
    // made from joinStatus at this moment and doesn't follow later changes to the record.
    button->setHidden(classInfo.joinStatus != LumoManageClassInfo::kJoinStatusJoined);
    // The cell holds the button and the button holds this action, so a strong capture of the cell
    // would form a cycle and keep both alive. A tap after the cell is gone finds an empty lock and
    // does nothing.
    button->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak = std::weak_ptr(cell)](kit::Control& sender) {
            auto owner = weak.lock();
            if (auto* tapped = dynamic_cast<kit::Button*>(&sender); owner && tapped)
                owner->clickMembersButton(*tapped);
        },
        cell.get());
    hostOf(*cell).addSubview(button);
    // Keeps the button reachable from the cell, since the factory is static and has no other place
    // to store it.
    cell->membersButton_ = button;
    return cell;
}

std::shared_ptr<LumoManageClassInfoCell> LumoManageClassInfoCell::addressCellWithClassInfo(
    const LumoManageClassInfo& classInfo)
{
    return simpleCellWithContent(
        LumoLocalizedString::fill("%@：%@", {LumoLocalizedString::localized("上课地址"), classInfo.address.str()}));
}

// Centres code, title and hint on the screen's width and stacks them, each placed from the one
// above. Unlike the other cells it ends in plain space, with neither a gap strip nor a line.
std::shared_ptr<LumoManageClassInfoCell> LumoManageClassInfoCell::qrCodeCellWithClassInfo(
    const LumoManageClassInfo& classInfo)
{
    auto cell = std::make_shared<LumoManageClassInfoCell>();
    kit::View& host = hostOf(*cell);
    const double width = screenWidth();
    auto code = std::make_shared<kit::ImageView>(
        kit::Rect{(width - kQRCodeSize) / 2, kQRCodeTop, kQRCodeSize, kQRCodeSize});
    UIImageViewUrlString::setImageWithUrlString(
        *code, classInfo.qrCodeImageUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    host.addSubview(code);

    auto title = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localized("班级二维码"), width, graphics::Font::system(14), false);
    title->setTextColor(kTitleColor);
    UIViewFrame::setPosition(*title, {width / 2, kQRCodeTop + kQRCodeSize + 15}, {0.5, 0});
    host.addSubview(title);

    auto hint = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localized("（可分享给其他学员扫描加入）"), width, graphics::Font::system(13), false);
    hint->setTextColor(kContentColor);
    UIViewFrame::setPosition(*hint, {width / 2, UIViewFrame::bottom(*title) + 10}, {0.5, 0});
    host.addSubview(hint);

    // Reads the hint's bottom edge, so the hint has to be positioned first; 20 points of space
    // follow it.
    cell->setFrame({0, 0, width, UIViewFrame::bottom(*hint) + 20});
    return cell;
}

// Drops the tap when the delegate is unset, already destroyed, or says it doesn't answer this
// call. The locked pointer keeps the listener alive until the call returns, even if its other
// owners let go meanwhile.
void LumoManageClassInfoCell::clickMembersButton(kit::Button& button)
{
    auto listener = delegate.lock();
    if (listener && listener->answersClickMembersButton())
        listener->clickMembersButton(button);
}
