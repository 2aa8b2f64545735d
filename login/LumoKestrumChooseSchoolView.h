#pragma once

// The one-line school field at the top of the school edition's login forms. It shows the cached
// school name (or "请选择学校" without one), read once when the field is built; a tap anywhere
// on it tells the delegate, which opens the school choice. The field turns grey while pressed.
#include "platform/foundation/values/Text.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoKestrumChooseSchoolView;

class LumoKestrumChooseSchoolViewDelegate {
public:
    virtual ~LumoKestrumChooseSchoolViewDelegate() = default;
    virtual void didSelectView(LumoKestrumChooseSchoolView& /*view*/, const foundation::Text& /*app_CODE*/) {}
};

class LumoKestrumChooseSchoolView : public kit::View {
public:
    static constexpr graphics::Color kPressedColor = graphics::Color::rgb(204, 204, 204);

    explicit LumoKestrumChooseSchoolView(const kit::Rect& frame);

    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::ImageView>& arrowView() const { return arrow_; }
    std::shared_ptr<LumoKestrumChooseSchoolViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoKestrumChooseSchoolViewDelegate>& delegate) { delegate_ = delegate; }
    const foundation::Text& app_CODE() const { return app_CODE_; }
    void setApp_CODE(foundation::Text code) { app_CODE_ = std::move(code); }

    void tapGesture();

    void layoutSubviews() override;
    void touchesBegan(const kit::Touches& touches) override;
    void touchesEnded(const kit::Touches& touches) override;
    void touchesCancelled(const kit::Touches& touches) override;

private:
    void setup();

    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<kit::ImageView> arrow_;
    std::weak_ptr<LumoKestrumChooseSchoolViewDelegate> delegate_;
    foundation::Text app_CODE_;
};
