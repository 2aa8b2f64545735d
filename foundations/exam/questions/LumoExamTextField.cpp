#include "foundations/exam/questions/LumoExamTextField.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Path.h"

namespace {

constexpr kit::Size kExamMarkSize{15, 18};

} // namespace

LumoExamTextField::LumoExamTextField(const kit::Rect& frame)
    : kit::TextField(frame)
{
    rightImageView_ = std::make_shared<kit::ImageView>();
    rightImageView_->setContentMode(kit::ContentMode::Bottom);
    addSubview(rightImageView_);
    layoutSubviews();
}

std::shared_ptr<LumoExamTextField> LumoExamTextField::initWithFrame(const kit::Rect& frame)
{
    return std::make_shared<LumoExamTextField>(frame);
}

void LumoExamTextField::setExamState(unsigned long state)
{
    examState_ = state;
    if (state == kEditable) {
        setEnabled(true);
        rightImageView_->setImage(graphics::Image());
    } else {
        setEnabled(false);
    }
}

void LumoExamTextField::layoutSubviews()
{
    kit::TextField::layoutSubviews();
    const kit::Rect bounds = this->bounds();
    rightImageView_->setFrame({bounds.maxX() - kExamMarkSize.width, bounds.maxY() - kExamMarkSize.height,
        kExamMarkSize.width, kExamMarkSize.height});
}

void LumoExamTextField::drawRect(graphics::Context& context, const kit::Rect&)
{
    // Half a point in, so that the whole line width lies inside the bounds.
    context.setStrokeColor(kBorderColor);
    context.setLineWidth(1);
    context.addPath(graphics::Path::roundedRect(bounds().insetBy(0.5, 0.5), kCornerRadius));
    context.strokePath();
}
