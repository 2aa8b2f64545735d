/*
 * Keeps one label centred on the plate by constraints made once in the constructor; setting a new
 * text only resizes the label and asks for layout.
 */
#include "assessment/older/LumoAssessmentResultDescView.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"

namespace {

constexpr double kDescViewFontSize = 15;
// The label sits a little above the plate's middle (the ribbon drawn over it has a tail below).
constexpr double kDescViewLabelRise = 5;

} // namespace

LumoAssessmentResultDescView::LumoAssessmentResultDescView(const kit::Rect& frame)
    : kit::View(frame)
    , descLabel_(std::make_shared<kit::Label>())
{
    descLabel_->setTextColor(graphics::Color::white());
    descLabel_->setFont(graphics::Font::system(kDescViewFontSize));
    addSubview(descLabel_);
    // Only the centre is fixed, leaving the width to the text, so the constraints need no remaking
    // when the text changes.
    descLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.centerX().equalTo(*this);
        // Offsets grow downwards, so the minus sign moves the label up.
        make.centerY().equalTo(*this).offset(-kDescViewLabelRise);
    });
}

std::shared_ptr<LumoAssessmentResultDescView> LumoAssessmentResultDescView::initWithFrame(const kit::Rect& frame)
{
    return std::make_shared<LumoAssessmentResultDescView>(frame);
}

void LumoAssessmentResultDescView::setDescriptionStr(std::string descriptionStr)
{
    // The member takes over the string first, and the label then reads the member, since the
    // moved-from parameter no longer holds the text.
    descriptionStr_ = std::move(descriptionStr);
    descLabel_->setText(descriptionStr_);
    descLabel_->sizeToFit();
    setNeedsLayout();
}
