#pragma once

// The round-ended footer button of the download pages: 129.5 x 32, its title (by type) in a
// centred label. Enabled it is filled with the theme colour and titled in white; disabled
// (setCanTouch false) it takes no touches and shows a white face with a grey border and title.
#include "platform/kit/Button.h"

#include <cstdint>
#include <memory>

namespace kit {
class Label;
}

class LumoDownloadControlButton : public kit::Button {
public:
    enum Type : std::int32_t { DownloadAll = 1, StartAll = 2, PauseAll = 3, DeleteAll = 4 };
    static constexpr kit::Size kSize{129.5, 32};

    explicit LumoDownloadControlButton(std::int32_t type);
    static std::shared_ptr<LumoDownloadControlButton> initWithType(std::int32_t type);

    std::int32_t type() const { return type_; }
    // Stores the type and shows its title; an unknown type keeps the title.
    void setType(std::int32_t type);
    bool canTouch() const { return canTouch_; }
    void setCanTouch(bool canTouch);
    // The look of the current state with the title of the current type.
    void setButtonIconAndTitle();
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

private:
    std::int32_t type_ = 0;
    bool canTouch_ = true;
    std::shared_ptr<kit::Label> nameLabel_;
};
