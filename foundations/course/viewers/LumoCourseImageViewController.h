#pragma once

// The image course viewer: one picture, from an address or a local file, over the whole screen
// with the navigation bar hidden. It opens filling the width and may only be zoomed out, until
// the picture fits the screen; a picture shorter than the screen is centred. A tap on it, or on
// the close button over its top-left corner, closes the screen.
//
// An address loads through the HTTP client (cached data when there is any; the token only for
// the service's origins) under the alert "温馨提示" with the percentage received and the button
// "取消加载", which closes the screen. Without a length in the answer the alert keeps 0% until
// the picture arrives. A failure keeps the alert; data that is no picture closes the screen and
// shows "图片地址出错" 0.8 s later. A screen opened with an address closes when the application
// resigns active; one opened with a file stays.
#include "ui/screens/LumoCourseTypeBaseViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <string>

namespace net {
class DataRequest;
}

class LumoCourseImageViewController : public LumoCourseTypeBaseViewController,
                                      public kit::ScrollViewDelegate,
                                      public kit::AlertDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCourseImageViewController, "LumoCourseImageViewController", LumoCourseTypeBaseViewController)
public:
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kCancelTitle = "取消加载";
    static constexpr const char* kBadImageMessage = "图片地址出错";
    static constexpr double kRequestTimeout = 60;
    static constexpr double kFileImageDelay = 0.1;
    static constexpr double kBadImageToastDelay = 0.8;

    LumoCourseImageViewController() = default;
    ~LumoCourseImageViewController() override;

    static std::shared_ptr<LumoCourseImageViewController> initWithImageUrlString(std::string imageUrlString);
    static std::shared_ptr<LumoCourseImageViewController> initWithImagePath(std::string imagePath);

    // The loading alert's message for a percentage.
    static std::string loadingMessage(int percent);

    std::string imageUrlString;
    std::string imagePath;

    // Built once the picture is there.
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::AlertController>& alertView() const { return alertView_; }
    // The close button, made with the view.
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Shows the picture, or closes the screen for a null one.
    void loadImageViewWithImage(const graphics::Image& image);
    void tapImage();
    void resignActive();

    // kit::AlertDelegate
    void alertClickedButton(kit::AlertController& alert, long index) override;
    // kit::ScrollViewDelegate
    std::shared_ptr<kit::View> viewForZooming(kit::ScrollView& scrollView) override;
    void scrollViewDidZoom(kit::ScrollView& scrollView) override;

private:
    void popScreen();
    void startLoading();
    void stopObservingResign();

    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::Button> closeButton_;
    std::shared_ptr<kit::AlertController> alertView_;
    std::shared_ptr<net::DataRequest> request_;
    foundation::NotificationCenter::Token resignToken_ = 0;
};
