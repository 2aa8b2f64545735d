#pragma once

// The body of a fill-in-the-blank question: the stem as rich text in which every "$spaces$"
// becomes an inline LumoExamTextField, with the question's picture as the first element of a
// picture question. The host reads the blanks back in their order of appearance.
//
// The question record is never changed. A picture is fetched only from an http or https
// address (a relative one completed against the service address); any other address keeps the
// placeholder. Main thread only.
#include "foundations/exam/questions/LumoExamTextField.h"

#include "ui/richtext/LumoArrtibutedLabel.h"
#include "ui/richtext/LumoTextContainer.h"
#include "ui/richtext/LumoViewStorage.h"

#include "platform/foundation/values/Text.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ExamQuestionInfo;

class LumoExamQuestionBlankView : public kit::View {
public:
    // The marker of a blank in the stem.
    static constexpr const char* kBlankMarker = "$spaces$";
    static constexpr const char* kPictureMarker = "<img>";
    static constexpr graphics::Color kFieldTextColor = graphics::Color::rgb(27, 139, 223);

    using FieldBlock = std::function<void(
        const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>& texts)>;

    // The body at the size's width; its height becomes that of the laid-out text.
    LumoExamQuestionBlankView(kit::Size size, const std::shared_ptr<const ExamQuestionInfo>& questionInfo,
        const std::vector<std::string>& defultTexts);
    static std::shared_ptr<LumoExamQuestionBlankView> initWithSize(kit::Size size,
        const std::shared_ptr<const ExamQuestionInfo>& questionInfo, const std::vector<std::string>& defultTexts = {});

    const std::shared_ptr<LumoTextContainer>& textContainer() const { return textContainer_; }
    // The inline elements: the fields, and the picture when there is one.
    long captureCount() const { return captureCount_; }
    const std::shared_ptr<LumoArrtibutedLabel>& attributedLabel() const { return label_; }

    // Builds `textContainer` for the body's width.
    void createTextContainerWithText(
        const std::shared_ptr<const ExamQuestionInfo>& questionInfo, const std::vector<std::string>& defultTexts);
    // One field element per marker, in order, prefilled from the texts by position; empty when
    // the text has no marker.
    static std::vector<std::shared_ptr<LumoViewStorage>> parseTextFieldsWithString(
        const std::string& text, const std::vector<std::string>& defultTexts);
    // Calls the block once with the fields and their texts in order of appearance (two empty
    // lists without fields).
    void enumerateTextFieldStorageUseBlock(const FieldBlock& block) const;

private:
    std::shared_ptr<LumoTextContainer> textContainer_;
    std::shared_ptr<LumoArrtibutedLabel> label_;
    long captureCount_ = 0;
};
