/*
 * Assembles the search bar and routes what happens in it to the caller's blocks and delegate. The
 * factory makes the bar, lets build create the button and field, and only then attaches the
 * actions. Typed text travels through control events, while a backspace travels from the field to
 * a closure made in build and on to the bar's own block. The delegate is held weakly and is looked
 * up again for each event.
 */
#include "workbench/LumoWorbenchSearchView.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"


std::shared_ptr<LumoSearchTextField> LumoSearchTextField::showSearchTextFieldByBorderWidth(double borderWidth,
    kit::TextAlignment textAlignment, kit::ReturnKeyType returnKeyType, graphics::Color textColor,
    graphics::Color backgroundColor, const graphics::Font& font, kit::KeyboardType, TextBlock didSelectedCancelBlock)
{
    auto field = std::make_shared<LumoSearchTextField>();
    field->layer().setBorderWidth(borderWidth);
    field->layer().setBorderColor(graphics::Color::clear());
    field->setTextAlignment(textAlignment);
    field->setFont(font);
    field->setReturnKeyType(returnKeyType);
    field->setTextColor(textColor);
    field->setBackgroundColor(backgroundColor);
    field->setAutoresizingMask(kit::Autoresizing::FlexibleWidth);
    field->setKeyboardType(kit::KeyboardType::Default);
    field->setPlaceholder("搜索");
    field->setLeftView(std::make_shared<kit::ImageView>(LumoBundleImage::named("work_icon_search")),
        kit::TextFieldViewMode::Always);
    // The wrapper is always set, so the test for an empty block sits inside it; calling an empty
    // std::function would throw.
    field->didSelectedCancelButton = [block = std::move(didSelectedCancelBlock)](const std::string& text) {
        if (block)
            block(text);
    };
    return field;
}

void LumoSearchTextField::deleteBackward()
{
    // The block below may release the last outside owner of this field, so a local owner keeps it
    // alive until the method returns. This requires the field to be owned by a shared_ptr.
    auto keep = shared_from_this();
    // The deletion comes first so that the block receives the text without the removed character.
    kit::TextField::deleteBackward();
    if (didSelectedCancelButton)
        didSelectedCancelButton(text());
}

std::shared_ptr<LumoWorbenchSearchView> LumoWorbenchSearchView::signal_showSearchForButtonSelectBlock(
    ButtonBlock buttonBlock, TextBlock textSignalBlock, const std::shared_ptr<LumoWorbenchSearchViewDelegate>& delegate,
    TextBlock didSelectedCancelBlock)
{
    auto bar = std::make_shared<LumoWorbenchSearchView>(kit::Rect{0, 0, kit::Screen::main().size().width, kHeight});
    // Building needs weak_from_this and shared_from_this, which work only once make_shared has
    // finished, so it cannot be done in the constructor.
    bar->build();
    bar->setDelegate(delegate);
    if (buttonBlock)
        bar->chooseButtton_->addAction(kit::ControlEvent::TouchUpInside,
            [buttonBlock](kit::Control& control) { buttonBlock(static_cast<kit::Button&>(control)); });
    if (textSignalBlock) {
        // One action serves all four events, so the block can receive the same text several times
        // in a row, for instance on a change and again when editing ends.
        const kit::ControlEvents editing = kit::ControlEvent::EditingDidBegin | kit::ControlEvent::EditingChanged
            | kit::ControlEvent::EditingDidEnd | kit::ControlEvent::EditingDidEndOnExit;
        bar->textField_->addAction(editing, [textSignalBlock](kit::Control& control) {
            auto& field = static_cast<kit::TextField&>(control);
            textSignalBlock(field.text());
        });
        // Gives the caller the starting text without waiting for the first edit.
        textSignalBlock(bar->textField_->text());
    }
    // The search key ends editing once its text has gone out.
    bar->textField_->addAction(kit::ControlEvent::EditingDidEndOnExit,
        [](kit::Control& control) { static_cast<kit::TextField&>(control).resignFirstResponder(); });
    // Setting this after build is early enough, because the field's closure reads the member at
    // the time of each backspace.
    if (didSelectedCancelBlock)
        bar->didSelectedCancelButton = std::move(didSelectedCancelBlock);
    return bar;
}

LumoWorbenchSearchView::LumoWorbenchSearchView(const kit::Rect& frame) : kit::View(frame) {}

void LumoWorbenchSearchView::build()
{
    setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    chooseButtton_ = std::make_shared<kit::Button>();
    chooseButtton_->setBackgroundImage(LumoBundleImage::named("work_icon_screening"), kit::ControlStates::Normal);
    chooseButtton_->setBackgroundImage(LumoBundleImage::named("work_icon_screening"), kit::ControlStates::Highlighted);
    addSubview(chooseButtton_);
    // The bar owns the field and the field owns the closure, so a strong pointer in the closure
    // would form a cycle and the bar would never be freed.
    std::weak_ptr<kit::View> weak = weak_from_this();
    textField_ = LumoSearchTextField::showSearchTextFieldByBorderWidth(0, kit::TextAlignment::Left,
        kit::ReturnKeyType::Search, graphics::Color::black(), graphics::Color::white(), graphics::Font::system(16),
        kit::KeyboardType::Default, [weak](const std::string& text) {
            // A bar that is already gone gives a null pointer, which the cast passes through and
            // the next test catches.
            auto bar = std::static_pointer_cast<LumoWorbenchSearchView>(weak.lock());
            if (bar && bar->didSelectedCancelButton)
                bar->didSelectedCancelButton(text);
        });
    textField_->setDelegate(std::static_pointer_cast<LumoWorbenchSearchView>(shared_from_this()));
    // Replaces the general placeholder that the field's factory has set.
    textField_->setPlaceholder("搜索姓名");
    textField_->setLeftView(std::make_shared<kit::ImageView>(LumoBundleImage::named("work_icon_search")),
        kit::TextFieldViewMode::Always);
    textField_->layer().setCornerRadius(3);
    textField_->setClipsToBounds(true);
    addSubview(textField_);
    layoutSubviews();
}

void LumoWorbenchSearchView::layoutSubviews()
{
    kit::View::layoutSubviews();
    // Layout can be asked for before build has made the subviews. The button is made first, but
    // build itself lays out only after both exist.
    if (!chooseButtton_)
        return;
    const kit::Rect area = bounds();
    // On a bar 375 wide and 50 high the button lies at (335, 10). The field starts at 10 and is
    // 335 - 20 = 315 wide, so it ends at 325, 10 points before the button.
    const double buttonX = area.width() - 10 - kButtonSide;
    const double buttonY = (area.height() - kButtonSide) / 2;
    chooseButtton_->setFrame({buttonX, buttonY, kButtonSide, kButtonSide});
    textField_->setFrame({10, buttonY, buttonX - 10 - 10, kButtonSide});
}

void LumoWorbenchSearchView::textFieldDidBeginEditing(kit::TextField& field)
{
    if (auto delegate = delegate_.lock())
        delegate->textFieldWillShow(field);
}

void LumoWorbenchSearchView::textFieldDidEndEditing(kit::TextField& field)
{
    if (auto delegate = delegate_.lock())
        delegate->textFieldDidEnded(field);
}

bool LumoWorbenchSearchView::textFieldShouldReturn(kit::TextField& field)
{
    // The locked pointer keeps the delegate alive for the length of the call.
    if (auto delegate = delegate_.lock())
        delegate->textFieldDidSelectedRuturn(field);
    // The answer is the same with or without a delegate.
    return true;
}
