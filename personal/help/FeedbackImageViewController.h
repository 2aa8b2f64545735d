/*
 * A screen made through initWithImage, which stores the picture before viewDidLoad builds the
 * views from it. It is its own delegate for the bar button and for the scroll view, so it must be
 * owned by a shared_ptr when its view loads. Until then imageView() and scrollView() are null, and
 * sheet() is null until the bar button is first tapped.
 */
#pragma once

// The preview of the feedback picture: the picture in a zoomable view (0.5 to 2) and "删除",
// which asks again and then posts DeleteFeedbackImage and pops.
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>

class FeedbackImageViewController : public kit::ViewController,
                                    public foundation::Object,
                                    public LumoBarButtonItemDelegate,
                                    public kit::ScrollViewDelegate {
    LUMO_OBJECT(FeedbackImageViewController)
public:
    // The type number handed to LumoBarButtonItem when the button is made.
    static constexpr unsigned long kDeleteType = 14;
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr const char* kCancelTitle = "取消";

    FeedbackImageViewController() = default;
    static std::shared_ptr<FeedbackImageViewController> initWithImage(graphics::Image image);

    const graphics::Image& image() const { return image_; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::AlertController>& sheet() const { return sheet_; }

    void viewDidLoad() override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // The scroll view scales the view returned here; without it the zoom limits set in viewDidLoad
    // would have no effect.
    std::shared_ptr<kit::View> viewForZooming(kit::ScrollView&) override { return imageView_; }

private:
    void deleteImage();

    graphics::Image image_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::AlertController> sheet_;
};
