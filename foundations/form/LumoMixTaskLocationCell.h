#pragma once

// The row of a location field: under the title band the address of the user's position in the
// theme colour, "定位中..." until one is known, and at the right a relocate button. The row does
// not locate: a tap on the button shows "定位中..." again and asks the delegate, which finds the
// place and hands its address back through setAddress. The button stays where it was centred on
// the first line; a longer address grows the row downwards. Main thread only.
#include "foundations/form/LumoBaseMixTaskCell.h"

#include "ui/controls/LumoCustomBaseButton.h"

#include <memory>
#include <string>

class LumoMixTaskLocationCell;

class LumoMixTaskLocationCellDelegate {
public:
    virtual ~LumoMixTaskLocationCellDelegate() = default;
    // The relocate button was tapped.
    virtual void didSelectLocationForCell(LumoMixTaskLocationCell& cell) = 0;
};

class LumoMixTaskLocationCell : public LumoBaseMixTaskCell {
public:
    static constexpr const char* kLocationImageName = "work_icon_location";
    static constexpr const char* kLocationHighlightedImageName = "work_icon_locationed";
    // The address label's width limit, a share of the screen width.
    static constexpr double kAddressWidthRatio = 0.77;

    using LumoBaseMixTaskCell::LumoBaseMixTaskCell;

    // The band with the title, the relocate button (taking taps only when `isCanSelected`) and
    // "定位中..."; the row ends 18 points under the address.
    void initWithTitle(const std::string& title, bool isCanSelected);

    const std::string& address() const { return address_; }
    // Keeps the address; a non-empty one shows in the theme colour and resizes the label and the
    // row. An empty one changes nothing on screen.
    void setAddress(const std::string& address);

    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<LumoCustomBaseButton>& locationButton() const { return locationButton_; }
    std::shared_ptr<LumoMixTaskLocationCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoMixTaskLocationCellDelegate>& delegate) { delegate_ = delegate; }

private:
    void didTapLocationButton();

    std::string address_;
    std::shared_ptr<kit::Label> addressLabel_;
    std::shared_ptr<LumoCustomBaseButton> locationButton_;
    std::weak_ptr<LumoMixTaskLocationCellDelegate> delegate_;
};
