#include "foundations/exam/questions/LumoRadioCustomButton.h"

#include "foundations/exam/questions/ExamMediaAddress.h"

#include "ui/views/UIImageViewClickAction.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Font.h"

#include <cstdio>

namespace {

const bool lumoRadioCustomButtonRegistered = (foundation::registerClasses<LumoRadioCustomButton>(), true);

} // namespace

LumoRadioCustomButton::LumoRadioCustomButton() { (void)lumoRadioCustomButtonRegistered; }

void LumoRadioCustomButton::registerClass() { foundation::registerClasses<LumoRadioCustomButton>(); }

void LumoRadioCustomButton::initWithSize(kit::Size size,
    const std::shared_ptr<const LumoExamOptionReading>& optionInfo, const LumoRadioOptionState& state)
{
    setFrame({0, 0, size.width, size.height});
    optionInfo_ = optionInfo;
    info_ = state;
    if (optionInfo_ && optionInfo_->optionType() == LumoExamOptionReading::kImageOptionType)
        setUpWithOptionString(optionInfo_->optionRemark().str());
    else
        setUpWithOptionString(optionInfo_ ? optionInfo_->optionContent().str() : info_.text);
}

void LumoRadioCustomButton::removeParts()
{
    for (auto* part : std::initializer_list<kit::View*>{selectedImageView_.get(), optionLabel_.get(),
             optionViewImageView_.get(), judgeImageView_.get(), progressLabel_.get(), progressView_.get()})
        if (part)
            part->removeFromSuperview();
    selectedImageView_.reset();
    alphabetLabel_.reset();
    optionLabel_.reset();
    optionViewImageView_.reset();
    judgeImageView_.reset();
    progressLabel_.reset();
    progressView_.reset();
}

void LumoRadioCustomButton::setUpWithOptionString(const std::string& optionString)
{
    removeParts();
    const double w = frame().width();
    const auto right = static_cast<std::size_t>(std::clamp(info_.right, 0L, LumoRadioOptionState::kNotJudged));
    const std::size_t selected = info_.selected ? 1 : 0;
    const graphics::Font textFont = graphics::Font::system(14);
    const double textWidth = w - kTextInset;

    selectedImageView_ = std::make_shared<kit::ImageView>(kit::Rect{15, 5, 25, 25});
    selectedImageView_->setImage(LumoBundleImage::named(selectedImageNames_[selected]));
    alphabetLabel_ = std::make_shared<kit::Label>(kit::Rect{5.5, 5.5, 14, 14});
    alphabetLabel_->setTag(kAlphabetLabelTag);
    alphabetLabel_->setFont(graphics::Font::system(12));
    alphabetLabel_->setTextColor(selectedColors_[selected]);
    alphabetLabel_->setTextAlignment(kit::TextAlignment::Center);
    alphabetLabel_->setText(alphabetText_);
    selectedImageView_->addSubview(alphabetLabel_);
    addSubview(selectedImageView_);

    double x = 50; // badge 25 + 10 + 15
    double height = 0;
    double rowBottom = 10;
    const long type = optionInfo_ ? optionInfo_->optionType() : 0;
    if (type == 0 || type == 1) {
        height = UILabelResize::measuredSize(optionString, textWidth, textFont).height + 20;
        optionLabel_ = UILabelResize::initResizeLabelWithText(optionString, textWidth, textFont, false);
        const kit::Size label = optionLabel_->frame().size;
        optionLabel_->setFrame({{x, height / 2 - label.height / 2}, label});
        optionLabel_->setTag(kOptionLabelTag);
        optionLabel_->setTextColor(optionLabelColors_[right]);
        addSubview(optionLabel_);
        x += label.width + 10;
        rowBottom = label.height + 20;
    } else if (type == LumoExamOptionReading::kImageOptionType) {
        optionViewImageView_ = std::make_shared<kit::ImageView>(kit::Rect{x, 50 - 40, 80, 80});
        optionViewImageView_->setTag(kOptionImageTag);
        const graphics::Image placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
        if (const auto address = ExamMediaAddress::webAddress(foundation::Text(optionString)))
            UIImageViewUrlString::setImageWithUrlString(*optionViewImageView_, foundation::Text(*address), placeholder);
        else
            optionViewImageView_->setImage(placeholder);
        UIImageViewClickAction::clickToShow(*optionViewImageView_);
        addSubview(optionViewImageView_);
        height = kPictureRowHeight;
        x += 80 + 10;
        rowBottom = kPictureRowHeight;
    }

    judgeImageView_ = std::make_shared<kit::ImageView>(kit::Rect{x, height / 2 - 12.5, 25, 25});
    judgeImageView_->setTag(kJudgeImageTag);
    if (!judgeImageNames_[right].empty())
        judgeImageView_->setImage(LumoBundleImage::named(judgeImageNames_[right]));
    addSubview(judgeImageView_);

    if (progress_ > 0) {
        char percent[32];
        std::snprintf(percent, sizeof percent, "%2.1f%%", progress_ * 100);
        progressLabel_ = std::make_shared<kit::Label>(kit::Rect{w - 15 - 45, rowBottom + 10, 45, 15});
        UILabelResize::setText(*progressLabel_, percent, graphics::Font::system(12), graphics::Color::rgb(139, 139, 139),
            kit::TextAlignment::Left);
        addSubview(progressLabel_);
        const double labelX = progressLabel_->frame().x();
        progressView_ = std::make_shared<LumoProgressView>(
            kit::Rect{15, progressLabel_->frame().midY() - 2.5, labelX - 15, 5});
        progressView_->setTrackImage(LumoBundleImage::named(kProgressTrackImageName));
        progressView_->setProgress(progress_);
        addSubview(progressView_);
        height += 5;
    }

    setFrame({frame().origin, {w, height}});
}

void LumoRadioCustomButton::setAlphabetText(const std::string& text)
{
    alphabetText_ = text;
    if (alphabetLabel_)
        alphabetLabel_->setText(text);
}
