/*
 * Builds the upload form as one tall cell, stacking its rows downwards: the picture slot or
 * recorder, title, summary, tags and cover. The helpers for lines and tags hand back the bottom
 * edge they reached, so build can carry a running y that finally becomes the cell's height.
 * Picture taps and recordings are passed on through callbacks that the owner sets. Tag taps are
 * reported too, but the cell also keeps its own list of chosen tags so that it can enforce the
 * limit.
 */
#include "library/LumoMySpaceUplodaDataCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kLabelColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kHintColor = graphics::Color::rgb(153, 153, 153);
// Also the colour of the dividing lines, so a change here shows in both places.
constexpr graphics::Color kNoTagsColor = graphics::Color::rgb(229, 229, 229);
constexpr graphics::Color kUnchosenBackground = graphics::Color::rgb(238, 243, 246);
constexpr graphics::Color kUnchosenTitle = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kUnchosenBorder = graphics::Color::rgb(213, 219, 223);
constexpr double kMargin = 15;
constexpr double kLabelWidth = 30;
constexpr double kLabelHeight = 20;
constexpr double kFieldGap = 16;
constexpr double kFieldHeight = 24;
constexpr double kRowHeight = 46;
constexpr double kMarkSide = 5;
constexpr double kBandHeight = 10;

// Sizes are drawn for a 375-point wide screen; a 414-point one gives 1.104. Slots, the recorder
// and tag buttons are scaled by it, while row labels, text fields and margins keep their fixed
// sizes.
double scale() { return kit::Screen::main().bounds().width() / 375.0; }
double screenWidth() { return kit::Screen::main().bounds().width(); }
std::string cellLocalized(std::string_view text) { return LumoLocalizedString::localized(text); }

} // namespace

std::shared_ptr<LumoMySpaceUplodaDataCell> LumoMySpaceUplodaDataCell::initWithStyle(kit::TableViewCellStyle style,
    std::string reuseIdentifier, unsigned long uploadDataType, Tags tagInfos)
{
    auto cell = std::make_shared<LumoMySpaceUplodaDataCell>(style, std::move(reuseIdentifier));
    // The tags must be in place before build, which makes one button for each of them and does not
    // look at the list again.
    cell->tagInfos_ = std::move(tagInfos);
    cell->build(uploadDataType);
    return cell;
}

// Sets only the look of the bare cell. The form's views exist only after build, so a cell should
// be made through initWithStyle.
LumoMySpaceUplodaDataCell::LumoMySpaceUplodaDataCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(graphics::Color::white());
}

// Adds the label at the left margin and returns it, since callers place the rest of the row from
// its frame. A required row also gets a 5-point mark from x 5 to 10, centred on the label: for a
// label at y 15 the centre is 25 and the mark starts at 22.5.
std::shared_ptr<kit::Label> LumoMySpaceUplodaDataCell::addRowLabel(const std::string& text, double y, bool required)
{
    auto label = std::make_shared<kit::Label>(kit::Rect{kMargin, y, kLabelWidth, kLabelHeight});
    label->setText(cellLocalized(text));
    label->setFont(graphics::Font::system(14));
    label->setTextColor(kLabelColor);
    contentView()->addSubview(label);
    if (required) {
        auto mark = std::make_shared<kit::ImageView>(
            kit::Rect{5, label->frame().midY() - kMarkSide / 2, kMarkSide, kMarkSide});
        mark->setImage(LumoBundleImage::named("img_task_required"));
        contentView()->addSubview(mark);
    }
    return label;
}

// Returns the line's bottom edge, which is where the next row starts.
double LumoMySpaceUplodaDataCell::addLine(double y, double height)
{
    auto line = LumoLineView::initWithSize({screenWidth(), height}, kNoTagsColor);
    line->setFrame({0, y, screenWidth(), height});
    contentView()->addSubview(line);
    return y + height;
}

// The field is centred on its label and runs to the right edge of the screen. The label ends at
// 45, so on a 375-point screen the field starts at 61 and is 314 wide. Making the cell its
// delegate is what routes the return key to textFieldShouldReturn.
std::shared_ptr<kit::TextField> LumoMySpaceUplodaDataCell::addField(
    const std::shared_ptr<kit::Label>& label, const std::string& placeholder)
{
    const double x = label->frame().maxX() + kFieldGap;
    auto field = std::make_shared<kit::TextField>(
        kit::Rect{x, label->frame().midY() - kFieldHeight / 2, screenWidth() - x, kFieldHeight});
    field->setPlaceholder(cellLocalized(placeholder));
    field->setFont(graphics::Font::system(14));
    field->setReturnKeyType(kit::ReturnKeyType::Done);
    field->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));
    contentView()->addSubview(field);
    return field;
}

std::shared_ptr<kit::Button> LumoMySpaceUplodaDataCell::addSlot(double x, double y, bool file)
{
    const double side = kSlotSide * scale();
    auto button = std::make_shared<kit::Button>(kit::Rect{x, y, side, side});
    button->setImage(LumoBundleImage::named("btn_addImage"));
    // The cell owns the button through its content view and the button owns this action, so a
    // strong pointer here would be a cycle that keeps the cell alive.
    std::weak_ptr<LumoMySpaceUplodaDataCell> weak
        = std::static_pointer_cast<LumoMySpaceUplodaDataCell>(shared_from_this());
    button->addAction(kit::ControlEvent::TouchUpInside, [weak, file](kit::Control&) {
        auto cell = weak.lock();
        if (!cell)
            return;
        if (file)
            cell->addFileImage();
        else
            cell->addCoverImage();
    });
    contentView()->addSubview(button);
    return button;
}

void LumoMySpaceUplodaDataCell::build(unsigned long uploadDataType)
{
    const double s = scale();
    const double width = screenWidth();
    double y = 0;

    auto fileLabel = addRowLabel("文件", kMargin, true);
    // Type 1 gets the picture slot and every other value gets the recorder; the member for the one
    // not built stays unset.
    if (uploadDataType == 1) {
        addFileImageViewButton_ = addSlot(fileLabel->frame().maxX() + kFieldGap, kMargin, true);
        y = addLine(addFileImageViewButton_->frame().maxY() + kMargin);
    } else {
        recordView_ = LumoMySpaceRecordView::initWithSize({kRecordWidth * s, kRecordHeight * s});
        recordView_->setFrame({(width - kRecordWidth * s) / 2, kMargin, kRecordWidth * s, kRecordHeight * s});
        std::weak_ptr<LumoMySpaceUplodaDataCell> weak
            = std::static_pointer_cast<LumoMySpaceUplodaDataCell>(shared_from_this());
        // The cell's own callback is looked up when the recorder fires, not when this is assigned,
        // so the owner can set it after initWithStyle has returned. Until then the event is
        // dropped.
        recordView_->recordingDataCallBack = [weak](const std::string& path, const foundation::Bytes& data, bool has) {
            auto cell = weak.lock();
            if (cell && cell->recordingDataCallBack)
                cell->recordingDataCallBack(path, data, has);
        };
        recordView_->resetRecordCallBack = [weak] {
            auto cell = weak.lock();
            if (cell && cell->resetRecordCallBack)
                cell->resetRecordCallBack();
        };
        contentView()->addSubview(recordView_);
        recordView_->show();
        y = addLine(recordView_->frame().maxY() + 10);
    }

    // A 20-point label in a 46-point row starts 13 below the row's top, which leaves it vertically
    // centred.
    titleTextField_ = addField(addRowLabel("标题", y + (kRowHeight - kLabelHeight) / 2, true), "请输入标题");
    y = addLine(y + kRowHeight);
    introductionTextField_ = addField(addRowLabel("简介", y + (kRowHeight - kLabelHeight) / 2, false), "请输入简介");
    y = addLine(y + kRowHeight);

    auto tagLabel = addRowLabel("标签", y + kMargin, false);
    // Starts 5 after the label and stops 15 short of the right edge: 50 to 360 on a 375-point
    // screen.
    auto hint = std::make_shared<kit::Label>(
        kit::Rect{tagLabel->frame().maxX() + 5, tagLabel->frame().minY(), width - tagLabel->frame().maxX() - 20, kLabelHeight});
    hint->setText(cellLocalized("(最多可选择3个标签)"));
    hint->setFont(graphics::Font::system(14));
    hint->setTextColor(kHintColor);
    contentView()->addSubview(hint);
    const double tagsBottom = addTags(tagLabel->frame().maxX() + kFieldGap, tagLabel->frame().maxY() + 10);
    y = addLine(tagsBottom + kMargin);

    auto coverLabel = addRowLabel("封面", y + kMargin, false);
    addCoverImageViewButton_ = addSlot(coverLabel->frame().maxX() + kFieldGap, y + kMargin, false);
    y = addLine(addCoverImageViewButton_->frame().maxY() + kMargin, kBandHeight);

    // y is now the bottom of the thick band under the cover, and so the full height of the form.
    // The content view gets the same frame so that it encloses all the rows.
    setFrame({0, 0, width, y});
    contentView()->setFrame({0, 0, width, y});
}

// Fills rows from left to right and returns the bottom of the last one. With no tags a single line
// of text takes their place, and its bottom is returned so that the rows below still follow on
// correctly.
double LumoMySpaceUplodaDataCell::addTags(double left, double top)
{
    const double s = scale();
    if (tagInfos_.empty()) {
        auto none = std::make_shared<kit::Label>(kit::Rect{left, top, screenWidth() - left - kMargin, kLabelHeight});
        none->setText(cellLocalized("管理员暂未建立标签"));
        none->setFont(graphics::Font::system(14));
        none->setTextColor(kNoTagsColor);
        contentView()->addSubview(none);
        return none->frame().maxY();
    }
    const double width = kTagWidth * s;
    const double height = kTagHeight * s;
    double x = left;
    double y = top;
    std::weak_ptr<LumoMySpaceUplodaDataCell> weak = std::static_pointer_cast<LumoMySpaceUplodaDataCell>(shared_from_this());
    for (std::size_t i = 0; i < tagInfos_.size(); ++i) {
        // A button that would pass the right edge moves to the next row, except the first of a
        // row, which stays put however wide it is. For instance, 70-point buttons from left 61 on
        // a 375-point screen would start at 61, 141, 221 and 301, and the fifth would wrap.
        if (x > left && x + width > screenWidth()) {
            x = left;
            y += height + 5;
        }
        auto button = std::make_shared<kit::Button>(kit::Rect{x, y, width, height});
        // clickTagButton uses this index to find the tag again, so tagInfos_ must keep its order
        // once the buttons exist.
        button->setTag(static_cast<int>(i));
        button->setTitle(tagInfos_[i] ? tagInfos_[i]->name.str() : std::string());
        button->titleLabel()->setFont(graphics::Font::system(12 * s));
        button->titleLabel()->setNumberOfLines(1);
        button->layer().setCornerRadius(2 * s);
        showTagChosen(*button, false);
        button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
            auto cell = weak.lock();
            if (auto* tapped = dynamic_cast<kit::Button*>(&control); cell && tapped)
                cell->clickTagButton(*tapped);
        });
        contentView()->addSubview(button);
        tagButtons_.push_back(button);
        x += width + 10;
    }
    return y + height;
}

// Changes the selected flag and the colours together. The flag is what clickTagButton reads to
// tell choosing from unchoosing, so setting it elsewhere would make the look and the next tap
// disagree.
void LumoMySpaceUplodaDataCell::showTagChosen(kit::Button& button, bool chosen)
{
    button.setSelected(chosen);
    button.setBackgroundColor(chosen ? LumoKitStyle::themeColor() : kUnchosenBackground);
    button.setTitleColor(chosen ? graphics::Color::white() : kUnchosenTitle);
    button.setTitleColor(chosen ? graphics::Color::white() : kUnchosenTitle, kit::ControlStates::Selected);
    button.layer().setBorderWidth(chosen ? 0 : 1);
    button.layer().setBorderColor(kUnchosenBorder);
}

void LumoMySpaceUplodaDataCell::addFileImage()
{
    // The argument tells the owner which slot was tapped: true for the file, false for the cover.
    if (addFileImageBlock)
        addFileImageBlock(true);
}

void LumoMySpaceUplodaDataCell::addCoverImage()
{
    if (addCoverImageBlock)
        addCoverImageBlock(false);
}

void LumoMySpaceUplodaDataCell::clickTagButton(kit::Button& button)
{
    const long index = button.tag();
    if (index < 0 || static_cast<std::size_t>(index) >= tagInfos_.size())
        return;
    const auto& tag = tagInfos_[static_cast<std::size_t>(index)];
    if (!button.isSelected()) {
        // The limit is checked before anything changes, so a refused tap leaves the button, the
        // list and the owner as they were. Unchoosing is not limited.
        if (selectedTagInofs_.size() >= kMaxTags) {
            LumoCommonMethod::alertDisappearMessage(cellLocalized("标签最多只能选择3个"));
            return;
        }
        if (clickTagBlock)
            clickTagBlock(tag, index, true);
        showTagChosen(button, true);
        selectedTagInofs_.push_back(tag);
        return;
    }
    if (clickTagBlock)
        clickTagBlock(tag, index, false);
    showTagChosen(button, false);
    // Entries are matched by Id value, not by pointer, and the null checks come first because both
    // sides are dereferenced.
    std::erase_if(selectedTagInofs_, [&](const auto& chosen) {
        return chosen && tag && chosen->Id.integerValue() == tag->Id.integerValue();
    });
}

bool LumoMySpaceUplodaDataCell::textFieldShouldReturn(kit::TextField& field)
{
    // Return closes the keyboard for the title and the summary alike; it does not move from one to
    // the other.
    if (&field == titleTextField_.get() || &field == introductionTextField_.get())
        field.resignFirstResponder();
    return true;
}
