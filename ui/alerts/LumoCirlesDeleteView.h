#pragma once

// The confirmation dialog of the system: over a darkened screen a white panel with a title
// (after an icon), a description, an OK button in the theme colour and, when a cancel title is
// given, a cancel button beside it. The OK button calls the success block, the cancel button
// the failure block; pressing a button does not close the dialog: the blocks decide, and call
// dismiss when they are done. removeOkButtonShowCancelButton turns the dialog into a notice
// with one wide "确定" button that still calls the failure block.
//
// Lifetime: the dialog stays alive while it is in its window; a caller that changes it later
// keeps its own reference. When it has been dismissed it lets go of its blocks, so a block
// that holds the dialog does not keep it alive.
#include "platform/kit/Button.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class LumoCirlesDeleteView : public kit::View {
public:
    using Block = std::function<void()>;

    static constexpr double kButtonHeight = 40;
    static constexpr double kDarkLayerShownAlpha = 0.6;

    LumoCirlesDeleteView() = default;

    // The one-button dialog: no cancel button, no failure block.
    static std::shared_ptr<LumoCirlesDeleteView> initWithSize(kit::Size size, std::string title,
        std::string description, std::string okButtonTitle, Block successBlock);
    static std::shared_ptr<LumoCirlesDeleteView> initWithSize(kit::Size size, std::string title,
        std::string description, std::string okButtonTitle, std::optional<std::string> cancelButtonTitle,
        Block successBlock, Block failureBlock);
    // The dialog with the panel of the size; a cancel title makes the two-button form.
    static std::shared_ptr<LumoCirlesDeleteView> deleteWithSize(kit::Size size, std::string title,
        std::string description, std::string okButtonTitle, std::optional<std::string> cancelButtonTitle,
        Block successBlock, Block failureBlock);

    // Darkens the screen and puts the dialog, its panel centred, into the application's window.
    void show();
    // Lightens the screen and takes the dialog out of its window.
    void dismiss();
    // The OK button goes; the cancel button takes the whole width, in the theme colour, "确定".
    void removeOkButtonShowCancelButton();

    const std::string& okButtonTitleStr() const { return okButtonTitleStr_; }
    void setOkButtonTitleStr(std::string title);
    const std::string& descrptionString() const { return descrptionString_; }
    void setDescrptionString(std::string description);
    const std::optional<std::string>& cancelButtonTitleString() const { return cancelButtonTitleString_; }
    void setCancelButtonTitleString(std::optional<std::string> title);

    const std::shared_ptr<kit::View>& darkLayer() const { return darkLayer_; }
    const std::shared_ptr<kit::View>& alertView() const { return alertView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<kit::Button>& okButton() const { return okButton_; }
    // Absent in the one-button form.
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }

    // The action of both buttons.
    void pressAlertButton(kit::Control& sender);

private:
    void makeAlertButton(bool withCancel);
    void makeAlertTitleLabel();
    void makeDescriptionLabel();

    std::string titleText_;
    std::string okButtonTitleStr_;
    std::string descrptionString_;
    std::optional<std::string> cancelButtonTitleString_;
    Block successBlock_;
    Block failureBlock_;
    kit::Size panelSize_;
    std::shared_ptr<kit::View> darkLayer_;
    std::shared_ptr<kit::View> alertView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::Button> okButton_;
    std::shared_ptr<kit::Button> cancelButton_;
    unsigned shows_ = 0;
};
