/*
 * Builds a table row from a content view, optional labels, image and accessory, and draws its
 * highlight, indicator and separator. The labels and the image view are made on first access and
 * sit inside the content view, which layoutSubviews ends before the accessory or the table's
 * section index. Selection and highlight flags meet in applyHighlight, which updates the subviews,
 * while drawRect works out the same condition for the plain grey fill. Touches change no state
 * here: they go to the nearest enclosing table, which answers in cellTouched.
 */
#include "platform/kit/lists/TableViewCell.h"

#include "platform/graphics/Context.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"

namespace kit {
namespace {

// Used at the left edge, between image and text, and at the right of the text and the accessory.
constexpr double kMargin = 15;
// Wide enough for both drawn indicators: with the margin, the chevron starts 23 from the right
// edge and the checkmark 29.
constexpr double kIndicatorWidth = 33;

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44})
    , style_(style)
    , reuseIdentifier_(std::move(reuseIdentifier))
    , contentView_(std::make_shared<View>(Rect{0, 0, 320, 44}))
{
    setBackgroundColor(Color::white());
    addSubview(contentView_);
}

TableViewCell::~TableViewCell() = default;

const std::shared_ptr<Label>& TableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(graphics::Font::system(17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Stays null for the Default style, so callers must check the result. Subtitle gets the smaller
// font, and Value1 alone the grey text.
const std::shared_ptr<Label>& TableViewCell::detailTextLabel()
{
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(graphics::Font::system(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(style_ == TableViewCellStyle::Value1 ? Color::white(0.56) : Color::black());
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) { exchangeSubview(backgroundView_, std::move(view), 0); }

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    exchangeSubview(selectedBackgroundView_, std::move(view), indexOfSubview(contentView_.get()));
    // Sets the new view's hidden flag from the current state, so it does not show on an unselected
    // cell.
    applyHighlight();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    accessoryType_ = type;
    // The type changes both the content width and what drawRect paints, so layout and display are
    // both marked.
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) { exchangeSubview(accessoryView_, std::move(view)); }

// The second argument is ignored: the change shows at once, without animation.
void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    applyHighlight();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    applyHighlight();
}

// With selection style None the flags are still kept, and stateDescription reports them, but
// nothing looks highlighted.
void TableViewCell::applyHighlight()
{
    const bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!on);
    if (textLabel_)
        textLabel_->setHighlighted(on);
    if (detailTextLabel_)
        detailTextLabel_->setHighlighted(on);
    setNeedsDisplay();
}

// Climbs through all superviews, so the cell need not be a direct child of the table. Null outside
// a table: layout then leaves no room for an index, and report drops the touch.
TableView* TableViewCell::tableView() const
{
    for (View* v = superview(); v; v = v->superview())
        if (auto* table = dynamic_cast<TableView*>(v))
            return table;
    return nullptr;
}

void TableViewCell::layoutSubviews()
{
    View::layoutSubviews();
    const Rect b = bounds();
    double accessoryWidth = 0;
    if (accessoryView_) {
        const Size size = accessoryView_->frame().size;
        accessoryView_->setFrame({b.width() - kMargin - size.width, (b.height() - size.height) / 2, size.width, size.height});
        // The extra 5 is the gap before the view: in a cell 320 wide, an accessory 20 wide starts
        // at 285 and the content ends at 280.
        accessoryWidth = size.width + kMargin + 5;
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        accessoryWidth = kIndicatorWidth;
    }
    // The section index covers the right edge of the rows: the content ends before it.
    if (const TableView* table = tableView(); table && !table->sectionIndexTitles().empty())
        accessoryWidth = std::max(accessoryWidth, TableView::kSectionIndexWidth);
    // At a width of 320 the content is 287 wide with an indicator and 304 with just the index;
    // with both, the larger reserve of 33 wins. The clamp avoids a negative width in a very narrow
    // cell.
    contentView_->setFrame({0, 0, std::max(0.0, b.width() - accessoryWidth), b.height()});
    for (auto* background : {&backgroundView_, &selectedBackgroundView_})
        if (*background)
            (*background)->setFrame(b);

    const Rect content = contentView_->bounds();
    double x = kMargin;
    // An image view without an image takes no room, so merely asking for imageView() does not
    // indent the text.
    if (imageView_ && !imageView_->image().isNull()) {
        const Size size = imageView_->image().size();
        imageView_->setFrame({kMargin, (content.height() - size.height) / 2, size.width, size.height});
        x += size.width + kMargin;
    }
    // For a content width of 320, the text gets 290 without an image; with one 20 wide it starts
    // at 50 and gets 255.
    const double width = std::max(0.0, content.width() - x - kMargin);
    if (!textLabel_)
        return;
    if (!detailTextLabel_ || detailTextLabel_->text().empty()) {
        textLabel_->setFrame({x, 0, width, content.height()});
        return;
    }
    const Size text = textLabel_->sizeThatFits({});
    const Size detail = detailTextLabel_->sizeThatFits({});
    if (style_ == TableViewCellStyle::Subtitle) {
        // Centres the two lines as one block: heights of 21 and 15 in a 44 high cell give a top of
        // 4, with the detail at 25.
        const double top = (content.height() - text.height - detail.height) / 2;
        textLabel_->setFrame({x, top, width, text.height});
        detailTextLabel_->setFrame({x, top + text.height, width, detail.height});
        return;
    }
    textLabel_->setFrame({x, 0, std::min(width, text.width), content.height()});
    const double detailWidth = std::min(width, detail.width);
    // Placed from the right margin, so the detail ends at the same x whatever its length.
    detailTextLabel_->setFrame({content.width() - kMargin - detailWidth, 0, detailWidth, content.height()});
}

void TableViewCell::drawRect(graphics::Context& context, const Rect& rect)
{
    const bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    // A selected background view replaces this fill; applyHighlight shows it instead.
    if (on && !selectedBackgroundView_) {
        context.setFillColor(Color::white(0.85));
        context.fillRect(rect);
    }
    if (accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator && !accessoryView_) {
        const double x = rect.maxX() - kMargin - 8;
        const double y = rect.midY();
        context.setStrokeColor(Color::white(0.78));
        context.setLineWidth(2);
        context.beginPath();
        context.moveTo({x, y - 6.5});
        context.addLineTo({x + 6.5, y});
        context.addLineTo({x, y + 6.5});
        context.strokePath();
    } else if (accessoryType_ == TableViewCellAccessoryType::Checkmark && !accessoryView_) {
        const double x = rect.maxX() - kMargin - 14;
        const double y = rect.midY();
        context.setStrokeColor(tintColor());
        context.setLineWidth(2);
        context.beginPath();
        context.moveTo({x, y});
        context.addLineTo({x + 5, y + 5});
        context.addLineTo({x + 14, y - 6});
        context.strokePath();
    }
    // Drawn after the highlight fill so that it stays visible, and inside the cell's own height:
    // for a 44 high rect it covers 43.5 to 44.
    if (showsSeparator_) {
        context.setFillColor(separatorColor_);
        context.fillRect({rect.x() + separatorInset_.left, rect.maxY() - 0.5,
            rect.width() - separatorInset_.left - separatorInset_.right, 0.5});
    }
}

void TableViewCell::touchesBegan(const Touches&) { report(CellTouch::Began); }
void TableViewCell::touchesEnded(const Touches& touches) { report(liftedTouch(*this, touches)); }
void TableViewCell::touchesCancelled(const Touches&) { report(CellTouch::Cancelled); }

void TableViewCell::report(CellTouch touch)
{
    if (auto* list = tableView())
        list->cellTouched(*this, touch);
}

std::string TableViewCell::stateDescription() const
{
    // Selected wins when both flags are set.
    if (selected_)
        return "selected";
    return highlighted_ ? "highlighted" : std::string();
}

} // namespace kit
