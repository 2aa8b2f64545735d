#pragma once

// One study button of the personal centre header: a white button with a 19-point icon above its
// centre and its name below the icon.
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class PersonalCenterButton : public kit::Button {
public:
    static constexpr double kIconSize = 19;
    static constexpr double kNameHeight = 21;

    // initWithTitle:andImage:size: a button of the size with the named picture and the title.
    PersonalCenterButton(const std::string& title, const std::string& imageName, kit::Size size);

    const std::shared_ptr<kit::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

private:
    std::shared_ptr<kit::ImageView> iconImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
};
