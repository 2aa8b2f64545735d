#pragma once

// One blank of a fill-in-the-blank question: a single-line field drawn as a thin blue rounded
// frame, standing inline in the question's text. It has no delegate of its own; editing is the
// platform field's. A field in state 0 is editable; states 1 and 2 are read-only.
#include "platform/kit/ImageView.h"
#include "platform/kit/text/TextField.h"

#include <memory>

class LumoExamTextField : public kit::TextField {
public:
    static constexpr unsigned long kEditable = 0;
    // The width and height of every blank.
    static constexpr double kWidth = 80;
    static constexpr double kHeight = 20;
    static constexpr graphics::Color kBorderColor = graphics::Color::rgb(27, 139, 223);
    static constexpr double kCornerRadius = 2;

    explicit LumoExamTextField(const kit::Rect& frame);
    static std::shared_ptr<LumoExamTextField> initWithFrame(const kit::Rect& frame);

    unsigned long examState() const { return examState_; }
    // 0 makes the field editable and clears the mark; any other state makes it read-only.
    void setExamState(unsigned long state);
    // A 15 x 18 mark at the lower right corner, empty unless a caller gives it a picture.
    const std::shared_ptr<kit::ImageView>& rightImageView() const { return rightImageView_; }

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    unsigned long examState_ = kEditable;
    std::shared_ptr<kit::ImageView> rightImageView_;
};
