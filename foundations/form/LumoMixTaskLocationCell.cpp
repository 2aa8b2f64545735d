/*
 * Builds a row with a title band, an address label and a button to locate again, and passes taps
 * on to the delegate. The label starts with the locating text, setAddress replaces it and resizes
 * the row, and a tap brings the locating text back. The row itself looks up no location.
 * initWithTitle creates the label, so it must run before an address is set or a tap is handled.
 */
#include "foundations/form/LumoMixTaskLocationCell.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

namespace {

constexpr double kLocationCellButtonSide = 50;
// Measured from the screen's right edge to the button's left edge: 60 - 50 leaves 10 free on the
// right.
constexpr double kLocationCellButtonRightInset = 60;
// The picture is centred in the 50-wide button (13.5 + 23 + 13.5) and ends at 31, 6 above the
// title.
constexpr kit::Rect kLocationCellImageRect{13.5, 8, 23, 23};
constexpr kit::Rect kLocationCellTitleRect{0, 37, 50, 10};
constexpr double kLocationCellTitleFontSize = 10;
constexpr double kLocationCellAddressFontSize = 14;
constexpr double kLocationCellAddressX = 15;
// Between the band and the address, and under the address.
constexpr double kLocationCellAddressGap = 18;
constexpr graphics::Color kLocationCellTitleColor = graphics::Color::white(0.4);

std::string locationCellLocating() { return LumoLocalizedString::localized("定位中..."); }

} // namespace

void LumoMixTaskLocationCell::initWithTitle(const std::string& title, bool isCanSelected)
{
    const double screen = screenWidth();
    const TitleBand band = addTitleLabelWithText(title);

    LumoCustomBaseButton::Property look;
    look.normalImage = LumoBundleImage::named(kLocationImageName);
    look.highlightedImage = LumoBundleImage::named(kLocationHighlightedImageName);
    look.title = LumoLocalizedString::localized("重新定位");
    look.titleFont = graphics::Font::system(kLocationCellTitleFontSize);
    look.normalTitleColor = kLocationCellTitleColor;
    look.highlightedTitleColor = LumoKitStyle::themeColor();
    // The cell owns the button and the button keeps this handler, so a strong pointer here would
    // keep the cell alive forever. The cell must already be owned by a shared_ptr.
    std::weak_ptr<LumoMixTaskLocationCell> weak = std::static_pointer_cast<LumoMixTaskLocationCell>(shared_from_this());
    locationButton_ = LumoCustomBaseButton::showCustomButtonForFrame(
        {screen - kLocationCellButtonRightInset, band.bottom, kLocationCellButtonSide, kLocationCellButtonSide},
        kLocationCellImageRect, kLocationCellTitleRect, look, [weak](LumoCustomBaseButton&) {
            if (auto cell = weak.lock())
                cell->didTapLocationButton();
        });
    locationButton_->setUserInteractionEnabled(isCanSelected);
    contentView()->addSubview(locationButton_);

    addressLabel_ = UILabelResize::initResizeLabelWithText(locationCellLocating(), screen * kAddressWidthRatio,
        graphics::Font::system(kLocationCellAddressFontSize), false);
    addressLabel_->setTextColor(LumoKitStyle::themeColor());
    UIViewFrame::setPosition(*addressLabel_, {kLocationCellAddressX, band.bottom + kLocationCellAddressGap}, {0, 0});
    contentView()->addSubview(addressLabel_);

    // The button's final height on the row is known only once the label is measured. With the band
    // ending at 40 and a label 17 high, the label spans 58 to 75, the button is centred at 66.5
    // and the row is 93 high.
    const double labelCentre = UIViewFrame::y(*addressLabel_) + UIViewFrame::height(*addressLabel_) / 2;
    UIViewFrame::setPosition(*locationButton_, {UIViewFrame::x(*locationButton_), labelCentre}, {0, 0.5});
    UIViewFrame::setSize(*this, {screen, UIViewFrame::bottom(*addressLabel_) + kLocationCellAddressGap});
}

void LumoMixTaskLocationCell::setAddress(const std::string& address)
{
    address_ = address;
    // An empty address is stored, but the label keeps its present text and size.
    if (address.empty())
        return;
    addressLabel_->setText(address);
    addressLabel_->setTextColor(LumoKitStyle::themeColor());
    // The label is measured after its text is set, and the row height then follows from its new
    // bottom.
    UILabelResize::getStringSizeForWidth(*addressLabel_, screenWidth() * kAddressWidthRatio);
    UIViewFrame::setSize(*this, {screenWidth(), UIViewFrame::bottom(*addressLabel_) + kLocationCellAddressGap});
}

void LumoMixTaskLocationCell::didTapLocationButton()
{
    // Only the shown text changes; address_ keeps its last value until setAddress is called again.
    addressLabel_->setText(locationCellLocating());
    if (auto d = delegate())
        d->didSelectLocationForCell(*this);
}
