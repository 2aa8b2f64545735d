#pragma once

// A horizontal strip of square thumbnails behind an add button, as the photo field of a form
// shows what has been picked. The strip's height h is the side of the add button and of every
// thumbnail; thumbnails stand 15 pt apart.
//
// The strip keeps no items of its own: owners hand it picture addresses and picture objects
// (addSubviewForObjects), and hear of taps on the add button and of delete and content taps on
// thumbnails through three callbacks. On a delete the strip only forgets the thumbnail in
// `images`; taking its view away and closing the gap is the owner's work. completed(true) turns
// the strip read-only for good: no add button, the scroll view across the screen, and every
// thumbnail without its delete mark.
#include "media/photos/LumoMixTaskShowImageView.h"

#include "platform/kit/Button.h"
#include "platform/kit/ScrollView.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoMediaScrollView : public kit::View,
                            public kit::ScrollViewDelegate,
                            public LumoMixTaskShowImageViewDelegate {
public:
    static constexpr double kGap = 15;

    using AddImage = std::function<void(kit::Control& sender)>;
    using DidSelectCancel = std::function<void(LumoMixTaskShowImageView& thumbnail,
        const std::vector<std::shared_ptr<kit::View>>& subviews, LumoMediaScrollView& strip)>;
    using DidSelectContent = std::function<void(LumoMixTaskShowImageView& thumbnail, LumoMediaScrollView& strip)>;

    // A strip of the frame, set up.
    static std::shared_ptr<LumoMediaScrollView> initWithFrame(const kit::Rect& frame);

    explicit LumoMediaScrollView(const kit::Rect& frame);

    // Out of the strip (but kept) once the strip is read-only.
    const std::shared_ptr<kit::Button>& addImageButton() const { return addImageButton_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<LumoMixTaskShowImageView>>& images() const { return images_; }

    void setAddImage(AddImage callback) { addImage_ = std::move(callback); }
    void setDidSelectCancel(DidSelectCancel callback) { didSelectCancel_ = std::move(callback); }
    void setDidSelectContent(DidSelectContent callback) { didSelectContent_ = std::move(callback); }

    // Creates `images`, the add button and the scroll view; call once, after creation.
    void setup();

    // Address texts first (remote thumbnails from the start of the strip), then the pictures
    // (local thumbnails appended), each in their order within the list.
    void addSubviewForObjects(const std::vector<LumoMediaObject>& objects);
    // Remote thumbnails at i * (h + 15); an empty text keeps its slot empty.
    void addSubviews(const std::vector<std::string>& urls);
    // Local thumbnails after what the strip holds; scrolls to the end.
    void addImages(const std::vector<graphics::Image>& images);
    // Appends one local thumbnail, `index` choosing its gap.
    void addSubview(const graphics::Image& image, std::size_t index);
    using kit::View::addSubview;
    // With YES the strip becomes read-only; NO does nothing.
    void completed(bool completed);
    // The add button's action.
    void addImage(kit::Control& sender);

    // The scroll view's width for n thumbnails: n * h + (n - 1) * 15 below three, else up to
    // 15 pt before the screen's right edge from x.
    double setScrollViewToWidthForImagesCount(std::size_t count, double scrollViewX) const;
    // The gap before the thumbnail at an index: 0 for the first, 15 for the others.
    double getPositionForIndex(std::size_t index) const;

    void didSelectCancelImageForObject(LumoMixTaskShowImageView& thumbnail) override;
    void didSelectContentImageForObject(LumoMixTaskShowImageView& thumbnail) override;

protected:
    // A new editable thumbnail of side h whose taps come to this strip.
    virtual std::shared_ptr<LumoMixTaskShowImageView> makeThumbnail(LumoMediaObject item);

private:
    double side() const { return bounds().height(); }
    // The scroll view back at (maxX(add button) + 15, minY(add button)).
    void placeScrollView();

    std::shared_ptr<kit::Button> addImageButton_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::vector<std::shared_ptr<LumoMixTaskShowImageView>> images_;
    AddImage addImage_;
    DidSelectCancel didSelectCancel_;
    DidSelectContent didSelectContent_;
};
