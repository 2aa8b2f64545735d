#pragma once

// A full-screen pop-up that presents an activity as a picture card with a close button and an
// enter button ("进入活动"). The caller adds it to a window or view and calls open. The close
// button closes the view; the enter button, and a tap on the card when tapBackgroundToActivity
// is set before open, close it and then tell the delegate the activity's address. With the
// defaults a tap on the card does nothing. showTime, showAnimation and showAlway are kept only.
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class ImageView;
} // namespace kit

class LumoBaseActivityDeleaget {
public:
    virtual ~LumoBaseActivityDeleaget() = default;
    virtual void didClickToActivityWithUrl(const std::string& url) = 0;
};

class LumoBaseActivityView : public kit::View {
public:
    static constexpr const char* kEnterTitle = "进入活动";
    static constexpr const char* kCloseImageName = "icon_error";

    explicit LumoBaseActivityView(const kit::Rect& frame);
    // initWithImageUrl:activityUrl: the screen's size.
    static std::shared_ptr<LumoBaseActivityView> initWithImageUrl(std::string imageUrl, std::string activityUrl);
    // initWithFrame:imageUrl:activityUrl:
    static std::shared_ptr<LumoBaseActivityView> initWithFrame(
        const kit::Rect& frame, std::string imageUrl, std::string activityUrl);

    long showTime = 3;
    bool showAnimation = false;
    bool showAlway = false;
    bool showCloseButton = true;
    bool showDetailButton = true;
    bool tapBackgroundToActivity = false;
    std::weak_ptr<LumoBaseActivityDeleaget> delegate;
    std::string bgImageUrl;
    std::string activityUrl;

    // Builds the card and the buttons the switches ask for.
    void open();
    // Removes the view from its superview.
    void close();
    // Closes, then tells the delegate the address.
    void clickBackGroundToActivity();

    const std::shared_ptr<kit::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<kit::Button>& detailButton() const { return detailButton_; }
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }

private:
    std::shared_ptr<kit::ImageView> backgroundImageView_;
    std::shared_ptr<kit::Button> detailButton_;
    std::shared_ptr<kit::Button> closeButton_;
};
