#pragma once

// A search bar: a search field with a magnifier and a placeholder, and a cancel button when
// asked for; in a navigation bar, without a tint or picture of its own, it draws no bar. Its
// delegate hears of the field's editing, each change of the text, the search key and the cancel
// button. The field and the cancel button are reachable (searchField, cancelButton) for styling.
#include "platform/graphics/Image.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {

class Button;
class SearchBar;
class TextField;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

class SearchBar : public View {
public:
    SearchBar();
    explicit SearchBar(const Rect& frame);
    ~SearchBar() override;

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SearchBarDelegate>& delegate) { delegate_ = delegate; }

    std::string text() const;
    void setText(std::string text);
    std::string placeholder() const;
    void setPlaceholder(std::string placeholder);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color);
    const graphics::Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(graphics::Image image);

    const std::shared_ptr<TextField>& searchField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancel_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override { return {size.width, 44}; }

private:
    class FieldDelegate;

    std::weak_ptr<SearchBarDelegate> delegate_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::optional<Color> barTint_;
    graphics::Image backgroundImage_;
    bool showsCancel_ = false;
};

} // namespace kit
