/*
 * Shows one dimension of the older report as a white card with a title plate, score, level,
 * description and a course button. The constructor builds the views once, and each setModel call
 * then remakes their constraints and fills in the texts, so a cell can be reused for another
 * model. The constraints form one chain from the card's top to its bottom, which is where the
 * card's measured height comes from. A tap on the button goes to the delegate with the result
 * definition of the model set last.
 */
#include "assessment/older/LumoAssessmentResultDetailCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <string>

namespace {

constexpr graphics::Color kDetailCardBackground = graphics::Color::rgb(251, 251, 251);
constexpr graphics::Color kDetailCardDarkText = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kDetailCardLightText = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kDetailCardHairline = graphics::Color::rgb(229, 229, 229);

// The white card box. Pinned to the content's top and bottom it follows the cell; when the cell
// is measured at a width, it reports the height its own subviews' constraints give it, so the
// card's height comes from the constraints inside the box.
class LumoAssessmentResultDetailCardBox : public kit::View {
public:
    // Claims no width or height of its own, leaving the size to the constraints around and inside
    // the box.
    kit::Size intrinsicContentSize() const override { return {kit::kNoIntrinsicMetric, 0}; }
    kit::Size sizeThatFits(kit::Size size) const override
    {
        // Measuring lays the box out at the width and puts its frame back afterwards.
        auto& self = const_cast<LumoAssessmentResultDetailCardBox&>(*this);
        // The width is handed back unchanged and only the height is worked out. The cast is needed
        // because measuring moves subviews while this method is const; the box itself is not made
        // const.
        return {size.width, self.fittingHeightForWidth(size.width)};
    }
};

std::shared_ptr<kit::Label> detailCardLabel(double pointSize, graphics::Color color, bool multiline)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(pointSize));
    label->setTextColor(color);
    if (multiline)
        label->setNumberOfLines(0);
    return label;
}

// The fixed part in the label's own style, the value in the theme colour and the 15-point font.
graphics::AttributedString detailCardValueText(const std::string& prefix, const std::string& value)
{
    // The prefix carries no attributes of its own, so it follows the label's grey 13-point style,
    // while the appended value brings its own font and colour. A score of 85 reads as a grey
    // prefix and a larger 85 in the theme colour.
    graphics::AttributedString text(prefix);
    graphics::TextAttributes highlight;
    highlight.font = graphics::Font::system(15);
    highlight.foregroundColor = LumoKitStyle::themeColor();
    text.append(value, highlight);
    return text;
}

double detailCardTextHeight(const std::string& text, double pointSize, double width)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(pointSize), {width, 0}).height;
}

} // namespace

// The views have to exist before the first setModel, which uses them without null checks, so they
// are made here.
LumoAssessmentResultDetailCell::LumoAssessmentResultDetailCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(kDetailCardBackground);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    recreateContentView();
}

std::shared_ptr<LumoAssessmentResultDetailCell> LumoAssessmentResultDetailCell::initWithStyle(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
{
    return std::make_shared<LumoAssessmentResultDetailCell>(style, std::move(reuseIdentifier));
}

// Creates the views and their nesting but sets no constraints; those come with ResetSubjectLayout.
// Call it once per cell, as a second call would add another card to the content view while the
// first one stayed there.
void LumoAssessmentResultDetailCell::recreateContentView()
{
    bgView_ = std::make_shared<LumoAssessmentResultDetailCardBox>();
    bgView_->setBackgroundColor(graphics::Color::white());
    bgView_->layer().setCornerRadius(6);
    bgView_->setClipsToBounds(true);
    bgView_->layer().setBorderWidth(0.5);
    bgView_->layer().setBorderColor(kDetailCardHairline);
    contentView()->addSubview(bgView_);

    descView_ = std::make_shared<LumoAssessmentResultDescView>();
    descView_->setBackgroundColor(LumoKitStyle::themeColor());
    bgView_->addSubview(descView_);
    // Added after the plate's label, so it is drawn over it.
    ribbonView_ = std::make_shared<kit::ImageView>(LumoBundleImage::named("result_title_bg"));
    descView_->addSubview(ribbonView_);

    suitDescLabel_ = detailCardLabel(13, kDetailCardLightText, true);
    scoreLabel_ = detailCardLabel(13, kDetailCardLightText, false);
    levelLabel_ = detailCardLabel(13, kDetailCardLightText, false);
    line_ = std::make_shared<kit::View>();
    line_->setBackgroundColor(kDetailCardHairline);
    descriptionLabel_ = detailCardLabel(15, kDetailCardLightText, true);
    for (const auto& view : {suitDescLabel_, scoreLabel_, levelLabel_})
        bgView_->addSubview(view);
    bgView_->addSubview(line_);
    bgView_->addSubview(descriptionLabel_);

    recommendBtn_ = std::make_shared<kit::Button>(kit::Button::Type::System);
    recommendBtn_->setClipsToBounds(true);
    recommendBtn_->layer().setBorderWidth(0.3);
    recommendBtn_->layer().setBorderColor(kDetailCardHairline);
    recommendBtn_->setTitleColor(kDetailCardDarkText, kit::ControlStates::Normal);
    // The button is the cell's own and never outlives it.
    recommendBtn_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { clickRecommendCourse(sender); });
    bgView_->addSubview(recommendBtn_);

    // The caption and the arrow are subviews of the button, so each can be pinned to its own end
    // of it.
    recommendTitle_ = detailCardLabel(16, kDetailCardDarkText, false);
    recommendTitle_->setText(LumoLocalizedString::localized("课程推荐"));
    recommendTitle_->sizeToFit();
    recommendBtn_->addSubview(recommendTitle_);
    recommendArrow_ = std::make_shared<kit::ImageView>(LumoBundleImage::named("search_enter"));
    recommendBtn_->addSubview(recommendArrow_);
}

// Runs on every reuse. A null model fills the card from a default-made one, while model_ itself
// stays null, which a later tap has to allow for.
void LumoAssessmentResultDetailCell::setModel(std::shared_ptr<LumoAssessmentSuitResultInfo> model)
{
    model_ = std::move(model);
    ResetSubjectLayout();
    const LumoAssessmentSuitResultInfo empty;
    setSubjectData(model_ ? *model_ : empty);
}

void LumoAssessmentResultDetailCell::ResetSubjectLayout()
{
    // Remade on every fill, so a reused card does not pile up constraints.
    kit::View& content = *contentView();
    kit::View& box = *bgView_;
    // The card's bottom margin of 15 and the next card's top margin of 1 leave 16 between two
    // cards.
    bgView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(1);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.bottom().equalTo(content).offset(-15);
    });
    descView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.centerX().equalTo(box);
        // The plate starts 1.5 above the card's top edge, and because the card clips, that strip
        // is cut off and the plate sits flush with the edge.
        make.top().equalTo(box).offset(-1.5);
        make.size().equalTo(kTitlePlateSize);
    });
    ribbonView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.centerX().equalTo(*descView_);
        make.centerY().equalTo(*descView_).offset(1);
        make.size().equalTo(kRibbonSize);
    });
    // First link of the vertical chain: plate, this text, score row, line, description, button,
    // card bottom. Each view hangs from the one above, so a longer text moves down all that
    // follows. The fixed distances add up to 88.8 (-1.5 + 15 + 20 + 15 + 0.3 + 15 + 25), and the
    // plate, the texts and the button add their own heights.
    suitDescLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*descView_, kit::LayoutAttribute::Bottom).offset(15);
        make.left().equalTo(box).offset(15);
        make.right().equalTo(box).offset(-15);
    });
    scoreLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(box).offset(90);
        make.top().equalTo(*suitDescLabel_, kit::LayoutAttribute::Bottom).offset(20);
    });
    levelLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        // Sharing the score's top and bottom keeps both on one row, and the left edge follows the
        // score's width. The line below hangs from the score label, so it keeps its place when the
        // level is empty.
        make.top().bottom().equalTo(*scoreLabel_);
        make.left().equalTo(*scoreLabel_, kit::LayoutAttribute::Right).offset(25);
    });
    line_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*scoreLabel_, kit::LayoutAttribute::Bottom).offset(15);
        make.left().equalTo(box).offset(15);
        make.right().equalTo(box).offset(-15);
        make.height().equalTo(0.3);
    });
    descriptionLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*line_, kit::LayoutAttribute::Bottom).offset(15);
        make.left().equalTo(*line_, kit::LayoutAttribute::Left);
        make.right().equalTo(box).offset(-15);
    });
    recommendBtn_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*descriptionLabel_, kit::LayoutAttribute::Bottom).offset(25);
        // Pinning the button to the card's bottom closes the chain. Without it, nothing would tie
        // the card's height to its content, and measuring the box would not give the card's
        // height.
        make.left().right().bottom().equalTo(box);
        make.height().equalTo(kRecommendHeight);
    });
    recommendTitle_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.centerY().equalTo(*recommendBtn_);
        make.left().equalTo(*recommendBtn_).offset(15);
    });
    recommendArrow_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.centerY().equalTo(*recommendBtn_);
        make.right().equalTo(*recommendBtn_).offset(-20);
    });
    content.setNeedsLayout();
    box.setNeedsLayout();
}

// Writes every text on each call, including the empty ones, so a reused card shows nothing of its
// former model. A missing result definition counts as an empty level name and an empty
// description.
void LumoAssessmentResultDetailCell::setSubjectData(const LumoAssessmentSuitResultInfo& model)
{
    scoreLabel_->setAttributedText(
        detailCardValueText(LumoLocalizedString::localized("得分："), std::to_string(model.score)));
    const std::string levelName =
        model.resultDefineInfo ? model.resultDefineInfo->name.str() : std::string();
    // Without a name the whole level text is dropped, so the prefix does not stand alone. The
    // attributed text is cleared first and the plain text then emptied, leaving nothing of the
    // earlier level.
    if (levelName.empty()) {
        levelLabel_->setAttributedText(std::nullopt);
        levelLabel_->setText(std::string());
    } else {
        levelLabel_->setAttributedText(detailCardValueText(LumoLocalizedString::localized("等级："), levelName));
    }
    descriptionLabel_->setText(model.resultDefineInfo ? model.resultDefineInfo->desc.str() : std::string());
    descView_->setDescriptionStr(model.titleStr.str());
    suitDescLabel_->setText(model.suitDescStr.str());
}

// Works from the model alone, with no cell or layout pass. It adds the heights of three texts to
// 130 points of fixed space (20 + 10 + 20 + 40 + 40). The width is the card's own, the screen less
// 15 on each side, so 345 on a screen 375 wide. A null model or a missing definition is measured
// as empty text.
double LumoAssessmentResultDetailCell::getCellHeightWithModel(const std::shared_ptr<LumoAssessmentSuitResultInfo>& model)
{
    const double width = kit::Screen::main().size().width - 30;
    const std::string title = model ? model->titleStr.str() : std::string();
    const std::string suitDesc = model ? model->suitDescStr.str() : std::string();
    const std::string name = model && model->resultDefineInfo ? model->resultDefineInfo->name.str() : std::string();
    return graphics::TextMeasurer::boundingSize(title, graphics::Font::system(12), {0, 0}).height + 20 + 10
        + detailCardTextHeight(suitDesc, 12, width) + 20 + detailCardTextHeight(name, 15, width) + 40 + 40;
}

void LumoAssessmentResultDetailCell::clickRecommendCourse(kit::Control&)
{
    // The delegate is held weakly, so it may be gone by the time of the tap; locking it keeps it
    // alive until the call returns. It is asked first whether it answers, and a tap does nothing
    // if it does not.
    const auto target = delegate_.lock();
    if (!target || !target->answersPushToRecommendCourse())
        return;
    // The argument is null when no model is set or the model has no definition, so the delegate
    // has to accept null.
    target->pushToRecommendCourseWithResultDefineInfo(model_ ? model_->resultDefineInfo : nullptr);
}
