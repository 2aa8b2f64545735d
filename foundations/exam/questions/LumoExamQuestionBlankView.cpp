#include "foundations/exam/questions/LumoExamQuestionBlankView.h"

#include "foundations/exam/questions/ExamMediaAddress.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/text/Regex.h"
#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"

LumoExamQuestionBlankView::LumoExamQuestionBlankView(kit::Size size,
    const std::shared_ptr<const ExamQuestionInfo>& questionInfo, const std::vector<std::string>& defultTexts)
    : kit::View(kit::Rect{{0, 0}, size})
{
    createTextContainerWithText(questionInfo, defultTexts);
    label_ = std::make_shared<LumoArrtibutedLabel>(kit::Rect{{0, 0}, size});
    label_->setTextContainer(textContainer_);
    label_->sizeToFit();
    addSubview(label_);
    kit::Rect frame = this->frame();
    frame.size.height = label_->frame().height();
    setFrame(frame);
}

std::shared_ptr<LumoExamQuestionBlankView> LumoExamQuestionBlankView::initWithSize(kit::Size size,
    const std::shared_ptr<const ExamQuestionInfo>& questionInfo, const std::vector<std::string>& defultTexts)
{
    return std::make_shared<LumoExamQuestionBlankView>(size, questionInfo, defultTexts);
}

void LumoExamQuestionBlankView::createTextContainerWithText(
    const std::shared_ptr<const ExamQuestionInfo>& questionInfo, const std::vector<std::string>& defultTexts)
{
    std::vector<std::shared_ptr<LumoTextStorageProtocol>> elements;
    auto container = std::make_shared<LumoTextContainer>();
    const double width = bounds().width();
    std::string text = questionInfo ? questionInfo->content.str() : std::string();
    if (questionInfo && questionInfo->examType == ExamQuestionInfo::kPictureMaterial) {
        text = std::string(kPictureMarker) + text;
        auto picture = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, width * 343 / 600});
        const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
        if (const auto address = ExamMediaAddress::webAddress(questionInfo->url))
            UIImageViewUrlString::setImageWithUrlString(*picture, foundation::Text(*address), placeholder);
        else
            picture->setImage(placeholder);
        auto storage = std::make_shared<LumoViewStorage>();
        storage->setView(picture);
        storage->setRange({0, foundation::utf16Length(kPictureMarker)});
        elements.push_back(storage);
    }
    container->setText(text);
    for (auto& field : parseTextFieldsWithString(text, defultTexts))
        elements.push_back(std::move(field));
    captureCount_ = static_cast<long>(elements.size());
    container->addTextStorageArray(elements);
    // An inline element's run would also hold the character spacing after it and widen the
    // element's frame by it: the elements stand without spacing, at their own size.
    container->createAttributedString();
    if (auto* string = container->attString())
        for (const auto& element : elements)
            string->removeAttribute(graphics::AttributeKey::Kern, element->realRange());
    container->createTextContainerWithTextWidth(width);
    textContainer_ = std::move(container);
}

std::vector<std::shared_ptr<LumoViewStorage>> LumoExamQuestionBlankView::parseTextFieldsWithString(
    const std::string& text, const std::vector<std::string>& defultTexts)
{
    static const foundation::Regex marker("\\$spaces\\$");
    std::vector<std::shared_ptr<LumoViewStorage>> elements;
    std::size_t n = 0;
    for (const auto& match : marker.findAll(text)) {
        auto field = LumoExamTextField::initWithFrame({0, 0, LumoExamTextField::kWidth, LumoExamTextField::kHeight});
        field->setTextColor(kFieldTextColor);
        field->setTextAlignment(kit::TextAlignment::Center);
        field->setFont(graphics::Font::system(15));
        if (n < defultTexts.size())
            field->setText(defultTexts[n]);
        auto storage = std::make_shared<LumoViewStorage>();
        storage->setView(field);
        storage->setRange({match.range.location, match.range.length});
        elements.push_back(std::move(storage));
        ++n;
    }
    return elements;
}

void LumoExamQuestionBlankView::enumerateTextFieldStorageUseBlock(const FieldBlock& block) const
{
    std::vector<std::shared_ptr<LumoExamTextField>> fields;
    std::vector<std::string> texts;
    if (textContainer_) {
        // The applied storages are kept in range order, that is, in order of appearance.
        for (const auto& storage : textContainer_->textStorages()) {
            auto viewStorage = std::dynamic_pointer_cast<LumoViewStorage>(storage);
            auto field = viewStorage ? std::dynamic_pointer_cast<LumoExamTextField>(viewStorage->view()) : nullptr;
            if (!field)
                continue;
            texts.push_back(field->text());
            fields.push_back(std::move(field));
        }
    }
    if (block)
        block(fields, texts);
}
