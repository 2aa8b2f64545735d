#pragma once

// The name search bar at the top of the workbench lists: a search field ("搜索姓名") and the
// screening button that opens the list's filter panel. It reports the button's taps, the
// field's text (once when made, then at every editing event: begin, change, end and the search
// key, the key answered to the delegate first and ending editing after its text), the text after
// each backspace, and the field's editing events to its delegate. It keeps no search state.
#include "platform/kit/Button.h"
#include "platform/kit/View.h"
#include "platform/kit/text/TextField.h"

#include <functional>
#include <memory>
#include <string>

// A text field that reports its text after each backspace.
class LumoSearchTextField : public kit::TextField {
public:
    using TextBlock = std::function<void(const std::string& text)>;

    static std::shared_ptr<LumoSearchTextField> showSearchTextFieldByBorderWidth(double borderWidth,
        kit::TextAlignment textAlignment, kit::ReturnKeyType returnKeyType, graphics::Color textColor,
        graphics::Color backgroundColor, const graphics::Font& font, kit::KeyboardType keyboardType,
        TextBlock didSelectedCancelBlock);

    void deleteBackward() override;
    TextBlock didSelectedCancelButton;
};

class LumoWorbenchSearchViewDelegate {
public:
    virtual ~LumoWorbenchSearchViewDelegate() = default;
    virtual void textFieldWillShow(kit::TextField&) {}
    virtual void textFieldDidEnded(kit::TextField&) {}
    virtual void textFieldDidSelectedRuturn(kit::TextField&) {}
};

class LumoWorbenchSearchView : public kit::View, public kit::TextFieldDelegate {
public:
    using ButtonBlock = std::function<void(kit::Button& button)>;
    using TextBlock = std::function<void(const std::string& text)>;

    static constexpr double kHeight = 50;
    static constexpr double kButtonSide = 30;

    // The bar of the screen's width and 50 points, wired to the blocks (each may be empty).
    static std::shared_ptr<LumoWorbenchSearchView> signal_showSearchForButtonSelectBlock(ButtonBlock buttonBlock,
        TextBlock textSignalBlock, const std::shared_ptr<LumoWorbenchSearchViewDelegate>& delegate,
        TextBlock didSelectedCancelBlock);

    explicit LumoWorbenchSearchView(const kit::Rect& frame);

    void setDelegate(const std::shared_ptr<LumoWorbenchSearchViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<kit::Button>& chooseButtton() const { return chooseButtton_; }
    const std::shared_ptr<LumoSearchTextField>& textField() const { return textField_; }
    TextBlock didSelectedCancelButton;

    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    void layoutSubviews() override;

private:
    void build();

    std::weak_ptr<LumoWorbenchSearchViewDelegate> delegate_;
    std::shared_ptr<kit::Button> chooseButtton_;
    std::shared_ptr<LumoSearchTextField> textField_;
};
