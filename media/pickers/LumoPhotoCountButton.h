#pragma once

// A composer-toolbar button with a small round orange count badge straddling its top-right
// corner (how many pictures, links or invitees are attached). The badge shows only while its
// text is neither empty nor "0"; the text lives only in the badge.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class LumoPhotoCountButton : public kit::Button {
public:
    static constexpr double kBadgeSide = 15;

    // A button at (0, 0) of the size whose badge shows the count text.
    static std::shared_ptr<LumoPhotoCountButton> initWithSize(kit::Size size, const std::string& count);

    explicit LumoPhotoCountButton(const kit::Rect& frame);

    const std::shared_ptr<kit::Label>& label() const { return label_; }
    void setCountString(const std::string& count);

private:
    std::shared_ptr<kit::Label> label_;
};
