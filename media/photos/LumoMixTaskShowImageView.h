#pragma once

// One square thumbnail of a picked or uploaded picture: the picture filling the view, and by
// its mix type a round delete mark in the top-right corner (types 0, 1, 2 and any unknown
// type), a "play" or "time" overlay (types 1 and 2) or a red count badge (type 3).
//
// The view picks and removes nothing itself: one tap recogniser on the whole view reports a
// tap inside the delete mark's corner as a delete and any other tap as a content tap, to its
// delegate, with the thumbnail. Once the mark has been hidden (hideCancelImageView) every tap is
// a content tap, for good. `imageType` carries the owner's item back to it in those calls.
#include "media/sharing/LumoMediaObject.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class GestureRecognizer;
}

class LumoMixTaskShowImageView;

class LumoMixTaskShowImageViewDelegate {
public:
    virtual ~LumoMixTaskShowImageViewDelegate() = default;
    virtual void didSelectCancelImageForObject(LumoMixTaskShowImageView&) {}
    virtual void didSelectContentImageForObject(LumoMixTaskShowImageView&) {}
};

class LumoMixTaskShowImageView : public kit::View {
public:
    // The side of the delete mark and of the badge.
    static constexpr double kMarkSide = 15;
    // The mix types the screens use.
    static constexpr unsigned kTypePlain = 0;
    static constexpr unsigned kTypePlay = 1;
    static constexpr unsigned kTypeTime = 2;
    static constexpr unsigned kTypeCount = 3;

    // A thumbnail at (0, 0) of the size, set up for the type.
    static std::shared_ptr<LumoMixTaskShowImageView> initWithSize(kit::Size size, unsigned mixType);
    static std::shared_ptr<LumoMixTaskShowImageView> initWithFrame(const kit::Rect& frame, unsigned mixType);

    explicit LumoMixTaskShowImageView(const kit::Rect& frame);

    std::shared_ptr<LumoMixTaskShowImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoMixTaskShowImageViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::ImageView>& contentImageView() const { return contentImageView_; }
    // Null where the type has none.
    const std::shared_ptr<kit::ImageView>& cancelImageView() const { return cancelImageView_; }
    const std::shared_ptr<kit::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }

    const LumoMediaObject& imageType() const { return imageType_; }
    void setImageType(LumoMediaObject item) { imageType_ = std::move(item); }
    bool isMaxCount() const { return isMaxCount_; }
    unsigned long status() const { return status_; }
    void setStatus(unsigned long status) { status_ = status; }

    // Builds the sub-views of the type and the tap recogniser; call once, after creation.
    void setupMixType(unsigned mixType);
    // Classifies one tap and reports it to the delegate.
    void selectView(kit::GestureRecognizer& recognizer);
    // Hides the delete mark (0.3 s animation); from the animation's end every tap is a content tap.
    void hideCancelImageView();

private:
    std::weak_ptr<LumoMixTaskShowImageViewDelegate> delegate_;
    std::shared_ptr<kit::ImageView> contentImageView_;
    std::shared_ptr<kit::ImageView> cancelImageView_;
    std::shared_ptr<kit::ImageView> topImageView_;
    std::shared_ptr<kit::Label> contentLabel_;
    LumoMediaObject imageType_;
    bool isMaxCount_ = false;
    unsigned long status_ = 0;
};
