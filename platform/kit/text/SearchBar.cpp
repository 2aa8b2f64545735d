/*
 * Builds a search bar from a text field, which holds the text and the focus, and a button. What
 * the field asks or reports goes through FieldDelegate to the bar's delegate, while text changes
 * and cancel taps arrive as control actions. The constructor wires both routes and the destructor
 * cuts them. Changes to the cancel button, tint or picture are stored and take effect in the next
 * layout or drawing pass.
 */
#include "platform/kit/text/SearchBar.h"

#include "platform/graphics/Context.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/text/TextField.h"

namespace kit {

// Turns the field's delegate calls into the search bar's.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(SearchBar& bar) : bar_(bar) {}

    bool textFieldShouldBeginEditing(TextField&) override
    {
        // With no delegate set, or one that has since died, the answer is yes, so a bare search
        // bar can still be edited.
        auto d = bar_.delegate();
        return !d || d->searchBarShouldBeginEditing(bar_);
    }
    void textFieldDidBeginEditing(TextField&) override
    {
        if (auto d = bar_.delegate())
            d->searchBarTextDidBeginEditing(bar_);
    }
    bool textFieldShouldEndEditing(TextField&) override
    {
        auto d = bar_.delegate();
        return !d || d->searchBarShouldEndEditing(bar_);
    }
    void textFieldDidEndEditing(TextField&) override
    {
        if (auto d = bar_.delegate())
            d->searchBarTextDidEndEditing(bar_);
    }
    bool textFieldShouldReturn(TextField&) override
    {
        if (auto d = bar_.delegate())
            d->searchBarSearchButtonClicked(bar_);
        // True lets the field go on to send EditingDidEndOnExit; nothing here gives up the focus,
        // so that is left to the delegate.
        return true;
    }

private:
    SearchBar& bar_;
};

namespace {

// The magnifier at the start of the field, as a system search field draws it.
class MagnifierView : public View {
public:
    MagnifierView() : View(Rect{0, 0, 26, 28}) { setUserInteractionEnabled(false); }

    void drawRect(graphics::Context& context, const Rect&) override
    {
        constexpr double kRadius = 5;
        const Point centre{13, 12.5};
        context.setStrokeColor(Color::rgb(142, 142, 147));
        context.setLineWidth(1.5);
        // The ring's stroke reaches 5.75 from the centre; the handle starts at 3.8 * 1.414, about
        // 5.4, so the two join without a gap.
        context.strokeEllipse({centre.x - kRadius, centre.y - kRadius, 2 * kRadius, 2 * kRadius});
        context.setLineCap(graphics::LineCap::Round);
        context.strokeLine({centre.x + 3.8, centre.y + 3.8}, {centre.x + 7.5, centre.y + 7.5});
    }
};

bool insideNavigationBar(const View& view)
{
    for (const View* v = view.superview(); v; v = v->superview())
        if (dynamic_cast<const NavigationBar*>(v))
            return true;
    return false;
}

} // namespace

SearchBar::SearchBar() : SearchBar(Rect{0, 0, 0, 44}) {}

SearchBar::SearchBar(const Rect& frame)
    : View(frame)
    , field_(std::make_shared<TextField>())
    , cancel_(std::make_shared<Button>(Button::Type::System))
    , fieldDelegate_(std::make_shared<FieldDelegate>(*this))
{
    field_->setBackgroundColor(Color::white());
    field_->layer().setCornerRadius(5);
    field_->setFont(graphics::Font::system(14));
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field_->setLeftView(std::make_shared<MagnifierView>());
    // The field holds its delegate weakly, so fieldDelegate_ has to own it for as long as the bar
    // lives.
    field_->setDelegate(fieldDelegate_);
    // The trailing this is the key by which the destructor removes the action again.
    field_->addAction(ControlEvent::EditingChanged, [this](Control&) {
        if (auto d = delegate())
            d->searchBarTextDidChange(*this, field_->text());
    }, this);
    cancel_->setTitle(std::string("Cancel"));
    cancel_->addAction(ControlEvent::TouchUpInside, [this](Control&) {
        if (auto d = delegate())
            d->searchBarCancelButtonClicked(*this);
    }, this);
    cancel_->setHidden(true);
    addSubview(field_);
    addSubview(cancel_);
}

SearchBar::~SearchBar()
{
    // Callers can hold the field and button longer than the bar lives, and their handlers refer to
    // the bar by raw pointer or reference, so these links must go before it does.
    field_->setDelegate(nullptr);
    field_->removeActions(this);
    cancel_->removeActions(this);
}

std::string SearchBar::text() const { return field_->text(); }
void SearchBar::setText(std::string text) { field_->setText(std::move(text)); }
std::string SearchBar::placeholder() const { return field_->placeholder(); }
void SearchBar::setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }

void SearchBar::setShowsCancelButton(bool shows, bool)
{
    showsCancel_ = shows;
    cancel_->setHidden(!shows);
    setNeedsLayout();
}

void SearchBar::setBarTintColor(std::optional<Color> color)
{
    barTint_ = color;
    setNeedsDisplay();
}

void SearchBar::setBackgroundImage(graphics::Image image)
{
    backgroundImage_ = std::move(image);
    setNeedsDisplay();
}

bool SearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }

void SearchBar::layoutSubviews()
{
    View::layoutSubviews();
    const Rect b = bounds();
    // Works inwards from the right with margins of 8: in a 320 by 44 bar with a cancel button 50
    // wide, the button starts at 262, right drops to 254, and the field spans 8 to 254, 28 high at
    // y 8.
    double right = b.width() - 8;
    if (showsCancel_) {
        cancel_->sizeToFit();
        const Size size = cancel_->frame().size;
        cancel_->setFrame({right - size.width, (b.height() - size.height) / 2, size.width, size.height});
        right -= size.width + 8;
    }
    const double fieldHeight = std::min(28.0, b.height());
    field_->setFrame({8, (b.height() - fieldHeight) / 2, std::max(0.0, right - 8), fieldHeight});
}

void SearchBar::drawRect(graphics::Context& context, const Rect& rect)
{
    // A picture wins over both the tint and the default colour.
    if (!backgroundImage_.isNull()) {
        context.drawImage(backgroundImage_, rect);
        return;
    }
    // In a navigation bar only the field shows, on the bar's own colour.
    if (!barTint_ && insideNavigationBar(*this))
        return;
    context.setFillColor(barTint_.value_or(Color::rgb(201, 201, 206)));
    context.fillRect(rect);
}

} // namespace kit
