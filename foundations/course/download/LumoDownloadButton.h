#pragma once

// The download button of course screens, in three looks: type 0 (40 x 40, a 22 x 22 centred
// picture, no title), type 1 (32 x 32, the picture fills it) and type 2 (the icon-over-title
// button with the title "下载"). Its pictures and title colour follow isDownloaded.
#include "ui/controls/LumoFantasyButton.h"

#include <memory>

class LumoDownloadButton : public LumoFantasyButton {
public:
    static std::shared_ptr<LumoDownloadButton> initWithType(long type);

    explicit LumoDownloadButton(long type);

    long type() const { return type_; }
    bool isDownloaded() const { return isDownloaded_; }
    void setIsDownloaded(bool isDownloaded);

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    long type_ = 0;
    bool isDownloaded_ = false;
};
