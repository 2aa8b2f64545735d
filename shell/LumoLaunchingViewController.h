#pragma once

// The launch screen: a full-screen picture chosen by the main screen's height, on white, while
// the client asks for its organisation's first page.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
}

class LumoLaunchingViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoLaunchingViewController)
public:
    static constexpr const char* kDefaultImageName = "Default_4_7_inch";

    // The picture for a screen height in points: 480, 568, 667 and 736 have their own, any
    // other height takes the 4.7-inch one.
    static std::string imageNameForHeight(unsigned long height);

    void viewDidLoad() override;

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::string& imageName() const { return imageName_; }
    // The main screen's height in points, truncated.
    unsigned long model() const { return model_; }

private:
    std::shared_ptr<kit::ImageView> imageView_;
    std::string imageName_ = kDefaultImageName;
    unsigned long model_ = 0;
};
