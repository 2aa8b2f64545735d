#pragma once

// The strip of chosen report-to persons under the recipient chooser: white, with a paging
// horizontal row of small round avatars, each over the person's full name. setItems keeps the
// list and lays the row out again; when the row is wider than the strip it scrolls so that
// the last person shows at the right edge. The strip never changes the list. Main thread only.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"
#include "platform/graphics/Color.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class ImageView;
class Label;
class ScrollView;
} // namespace kit
class LumoCreatorInfo;

// One person of the strip: the avatar (or the placeholder for the sex) above the name.
class LumoCustomSendObjectItem : public kit::View {
public:
    static constexpr double kImageSize = 30;
    static constexpr double kLabelGap = 3;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);

    explicit LumoCustomSendObjectItem(const kit::Rect& frame);
    static std::shared_ptr<LumoCustomSendObjectItem> initWithFrame(
        const kit::Rect& frame, const foundation::Text& imgUrl, const std::string& title, const foundation::Number& sex);

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::Label>& label() const { return label_; }

private:
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::Label> label_;
};

class LumoCustomSendObjectView : public kit::View {
public:
    using Items = std::vector<std::shared_ptr<LumoCreatorInfo>>;

    static constexpr double kScrollX = 15;
    static constexpr double kScrollY = 9;
    static constexpr double kScrollWidthInset = 65; // the row is the screen width less this
    static constexpr double kScrollHeight = 46;
    static constexpr double kItemStep = 45;
    static constexpr double kItemWidth = LumoCustomSendObjectItem::kImageSize;

    explicit LumoCustomSendObjectView(const kit::Rect& frame);
    static std::shared_ptr<LumoCustomSendObjectView> initWithFrame(const kit::Rect& frame, Items items);

    const Items& items() const { return items_; }
    // Keeps the list (a copy of its entries) and lays the row out again.
    void setItems(Items items);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }

private:
    void addViewToScrollViewByTiems(const Items& items);

    Items items_;
    std::shared_ptr<kit::ScrollView> scrollView_;
};
