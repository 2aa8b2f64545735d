/*
 * Builds a tappable field with a hairline at the top and bottom, a text label and an arrow. The
 * constructor runs setup(), which creates the subviews and then places them through
 * layoutSubviews(). A recognised tap hands the field and its current app_CODE_ to the delegate,
 * while the touch callbacks only switch the background colour.
 */
#include "login/LumoKestrumChooseSchoolView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalCacheConfig.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/TapGestureRecognizer.h"

namespace {

constexpr graphics::Color kHairlineColor = graphics::Color::rgb(204, 204, 204);
constexpr double kHairline = 0.3;
constexpr double kArrowSize = 12;

} // namespace

LumoKestrumChooseSchoolView::LumoKestrumChooseSchoolView(const kit::Rect& frame) : kit::View(frame) { setup(); }

void LumoKestrumChooseSchoolView::setup()
{
    setBackgroundColor(graphics::Color::white());
    auto tap = std::make_shared<kit::TapGestureRecognizer>([this](kit::GestureRecognizer& recognizer) {
        if (recognizer.state() == kit::GestureRecognizer::Recognized)
            tapGesture();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    addGestureRecognizer(tap);

    const double width = bounds().width();
    const double height = bounds().height();
    for (const kit::Rect line : {kit::Rect{0, 0, width, kHairline}, kit::Rect{0, height - kHairline, width, kHairline}}) {
        auto hairline = std::make_shared<kit::View>(line);
        hairline->setBackgroundColor(kHairlineColor);
        addSubview(hairline);
    }

    // The cached name is shown unchanged; only the prompt used for an empty name goes through
    // localization.
    const std::string cached = LumoLocalCacheConfig().orgName().str();
    contentLabel_ = std::make_shared<kit::Label>();
    contentLabel_->setText(cached.empty() ? LumoLocalizedString::localized("请选择学校") : cached);
    contentLabel_->setFont(graphics::Font::system(15));
    contentLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    contentLabel_->setBackgroundColor(graphics::Color::clear());
    contentLabel_->setTextAlignment(kit::TextAlignment::Left);
    addSubview(contentLabel_);

    const auto arrow = LumoBundleImage::named("case_arrow");
    arrow_ = std::make_shared<kit::ImageView>();
    arrow_->setImage(arrow);
    arrow_->setHighlightedImage(arrow);
    arrow_->setContentMode(kit::ContentMode::ScaleToFill);
    addSubview(arrow_);
    // Has to come last, since layoutSubviews() dereferences both contentLabel_ and arrow_.
    layoutSubviews();
}

// The label from 15 pt in to 60 pt short of the right edge; the arrow 12 pt in, centred.
void LumoKestrumChooseSchoolView::layoutSubviews()
{
    kit::View::layoutSubviews();
    const kit::Rect b = bounds();
    // In a 320 pt wide field the label spans 15 to 260 and the arrow 296 to 308. Below 75 pt the
    // subtraction turns negative, so the width is held at 0.
    contentLabel_->setFrame({15, 0, std::max(0.0, b.width() - 60 - 15), b.height()});
    arrow_->setFrame({b.width() - 12 - kArrowSize, (b.height() - kArrowSize) / 2, kArrowSize, kArrowSize});
}

void LumoKestrumChooseSchoolView::tapGesture()
{
    // Without a living delegate the tap has no effect.
    if (auto d = delegate())
        d->didSelectView(*this, app_CODE_);
}

void LumoKestrumChooseSchoolView::touchesBegan(const kit::Touches&) { setBackgroundColor(kPressedColor); }
void LumoKestrumChooseSchoolView::touchesEnded(const kit::Touches&) { setBackgroundColor(graphics::Color::white()); }
// A cancelled touch gets no touchesEnded, so without this the field would stay grey.
void LumoKestrumChooseSchoolView::touchesCancelled(const kit::Touches&) { setBackgroundColor(graphics::Color::white()); }
