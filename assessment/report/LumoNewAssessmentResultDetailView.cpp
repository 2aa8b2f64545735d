/*
 * Builds one model's card from top to bottom: head, score view, two descriptions separated by a
 * hairline, and a tappable strip under a second hairline. Each block's top is computed from the
 * measured height of the block above, so the order of the steps in `build` matters and the card's
 * own height is known only at the end. Kind 1 gets a centred tab as head and centred content;
 * other kinds get a left-aligned title that includes the score. A tap on the strip sends the
 * model's level item id to the delegate.
 */
#include "assessment/report/LumoNewAssessmentResultDetailView.h"

#include "assessment/diagrams/LumoNewAssessmentResultDetailScoreView.h"
#include "assessment/older/LumoAssessmentResultDescView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <cmath>
#include <string>

namespace {

constexpr kit::Size kDetailViewTabSize{113, 38};
constexpr kit::Size kDetailViewMoreSize{10, 15};

// Used for the tops of the blocks so that they start on whole points; the fraction is dropped.
double detailViewWhole(double value) { return std::trunc(value); }

std::shared_ptr<kit::Label> detailViewLabel(
    const std::string& text, double width, const graphics::Font& font, graphics::Color color)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, font, false);
    label->setTextColor(color);
    return label;
}

std::shared_ptr<LumoLineView> detailViewLine(double width, double top)
{
    auto line = LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness});
    line->setFrame({0, top, width, LumoKitStyle::kLineThickness});
    return line;
}

} // namespace

LumoNewAssessmentResultDetailView::LumoNewAssessmentResultDetailView(const kit::Rect& frame)
    : kit::View(frame)
{
}

std::shared_ptr<LumoNewAssessmentResultDetailView> LumoNewAssessmentResultDetailView::initResultInfo(
    const std::shared_ptr<LumoNewAssessmentModelResultInfo>& modelInfo, unsigned long dimensionType)
{
    auto card = std::make_shared<LumoNewAssessmentResultDetailView>();
    // A null model is replaced by a default record, because `build` dereferences `modelInfo`
    // without a check.
    card->modelInfo = modelInfo ? modelInfo : std::make_shared<LumoNewAssessmentModelResultInfo>();
    card->build(dimensionType);
    return card;
}

void LumoNewAssessmentResultDetailView::build(unsigned long dimensionType)
{
    const LumoNewAssessmentModelResultInfo& model = *modelInfo;
    const double w = kit::Screen::main().size().width - 20;
    const bool levels = dimensionType == 1;
    // The height is provisional here and replaced in the last step. The width is the screen's less
    // 20, which leaves 10 on each side when the card is placed at x 10.
    setFrame({0, 0, w, 0});
    setBackgroundColor(graphics::Color::white());
    layer().setCornerRadius(5);
    layer().setBorderWidth(LumoKitStyle::kLineThickness);
    layer().setBorderColor(LumoKitStyle::kLineColor);
    // Clipping keeps the tab, which starts above the card's top edge, and the square strip within
    // the rounded outline.
    setClipsToBounds(true);
    setUserInteractionEnabled(true);

    double f = 0;
    if (levels) {
        // A tab over the card's top border.
        auto tab = LumoAssessmentResultDescView::initWithFrame(
            {(w - kDetailViewTabSize.width) / 2, -1, kDetailViewTabSize.width, kDetailViewTabSize.height});
        tab->setBackgroundColor(LumoKitStyle::themeColor());
        auto picture = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, kDetailViewTabSize});
        picture->setImage(LumoBundleImage::named("result_title_bg"));
        tab->addSubview(picture);
        titleLabel_ = detailViewLabel(
            model.modelName.str(), kDetailViewTabSize.width, graphics::Font::system(15), graphics::Color::white());
        const kit::Size size = titleLabel_->frame().size;
        titleLabel_->setFrame({(kDetailViewTabSize.width - size.width) / 2, (kDetailViewTabSize.height - size.height) / 2,
            size.width, size.height});
        tab->addSubview(titleLabel_);
        addSubview(tab);
        headView_ = tab;
        // With the tab's 38, the score view starts at trunc(38 + 20) = 58.
        f = kDetailViewTabSize.height;
    } else {
        titleLabel_ = detailViewLabel(model.modelName.str() + "(" + model.score.str() + ")", w + 20,
            graphics::Font::named("Helvetica-Bold", 15), LumoKitStyle::themeColor());
        titleLabel_->setFrame({{16, 20}, titleLabel_->frame().size});
        addSubview(titleLabel_);
        headView_ = titleLabel_;
        // The title starts at 20, so adding 17 here and 20 below puts the score view 17 under its
        // bottom: a title 18 high ends at 38 and the score view starts at 55.
        f = titleLabel_->frame().height() + 17;
    }

    const double ys = detailViewWhole(f + 20);
    // The score view decides its own size from the model and the kind; its frame is read back to
    // centre it and to place what follows.
    scoreView_ = LumoNewAssessmentResultDetailScoreView::initWithModelInfo(model, dimensionType);
    const kit::Size scoreSize = scoreView_->frame().size;
    scoreView_->setFrame({levels ? (w - scoreSize.width) / 2 : 16, ys, scoreSize.width, scoreSize.height});
    addSubview(scoreView_);

    const double yd = detailViewWhole(ys + scoreSize.height + 16);
    // Measured for the card's width less 32, leaving 16 on each side for the widest text. Shorter
    // text is centred for kind 1 and starts at 16 otherwise.
    descLabel_ = detailViewLabel(
        model.modelDesc.str(), w - 32, graphics::Font::system(14), LumoKitStyle::kSecondaryTextColor);
    const kit::Size descSize = descLabel_->frame().size;
    descLabel_->setFrame({levels ? (w - descSize.width) / 2 : 16, yd, descSize.width, descSize.height});
    addSubview(descLabel_);

    const double yl = detailViewWhole(yd + descSize.height + 14);
    addSubview(detailViewLine(w, yl));

    levelDescLabel_ =
        detailViewLabel(model.levelDesc.str(), w - 32, graphics::Font::system(14), LumoKitStyle::kTitleTextColor);
    const kit::Size levelSize = levelDescLabel_->frame().size;
    const double levelTop = detailViewWhole(yl + LumoKitStyle::kLineThickness + 18);
    // Centred for every kind, unlike the model description above it.
    levelDescLabel_->setFrame({(w - levelSize.width) / 2, levelTop, levelSize.width, levelSize.height});
    addSubview(levelDescLabel_);

    const double yl2 = detailViewWhole(levelTop + levelSize.height + 20);
    addSubview(detailViewLine(w, yl2));

    const double yr = detailViewWhole(yl2 + LumoKitStyle::kLineThickness);
    recommendView_ = std::make_shared<kit::View>(kit::Rect{0, yr, w, kStripHeight});
    recommendView_->setUserInteractionEnabled(true);
    // The card owns the strip, the strip its recognizer, and the recognizer this closure. A strong
    // capture would close that ring and keep the card alive for good.
    std::weak_ptr<kit::View> weak = weak_from_this();
    // The cast back to the card's type is valid because the weak pointer was taken from this very
    // object. If the card is gone by the time of the tap, nothing happens.
    recommendView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (const auto alive = weak.lock())
            static_cast<LumoNewAssessmentResultDetailView&>(*alive).clickRecommendedCourse();
    }));
    auto recommend = detailViewLabel("推荐课程", w / 2, graphics::Font::system(14), LumoKitStyle::kTitleTextColor);
    const kit::Size recommendSize = recommend->frame().size;
    recommend->setFrame({16, (kStripHeight - recommendSize.height) / 2, recommendSize.width, recommendSize.height});
    recommendView_->addSubview(recommend);
    // The picture ends 10 before the card's right edge and is centred in the strip: (48 - 15) / 2
    // = 16.5 from its top.
    auto more = std::make_shared<kit::ImageView>(kit::Rect{w - 10 - 10, (kStripHeight - kDetailViewMoreSize.height) / 2,
        kDetailViewMoreSize.width, kDetailViewMoreSize.height});
    more->setImage(LumoBundleImage::named("recommend_more"));
    recommendView_->addSubview(more);
    addSubview(recommendView_);

    // The strip is the last block, so its bottom is the card's. The detail row reads this height
    // to place the next card.
    setFrame({0, 0, w, yr + kStripHeight});
}

void LumoNewAssessmentResultDetailView::clickRecommendedCourse()
{
    // `modelInfo` is a public member that may have been reset since the card was built; an empty
    // value is sent in that case.
    if (const auto target = delegate.lock())
        target->didClickRecommendCourseWtihLevelItemId(modelInfo ? modelInfo->levelItemId : foundation::Value());
}
