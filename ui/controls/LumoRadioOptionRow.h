#pragma once

// One row of the answer option list, as the list sees it. The exam subsystem's row class is a
// kit::Button that also implements this interface and is registered under kClassName; the list
// makes its rows by that name, so the kit needs nothing of the exam subsystem.
//
// The row draws one option from its record and its state, sets its own height, and tags its
// parts: kOptionLabelTag the option text label, kJudgeImageTag the right/wrong mark,
// kAlphabetLabelTag the letter label (inside the badge), kOptionImageTag the picture of an
// image option.
#include "ui/controls/LumoExamQuestionReading.h"

#include "platform/kit/Geometry.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit

// The state of one option; replaced as a whole on every change.
struct LumoRadioOptionState {
    // The right value of an option not judged yet.
    static constexpr long kNotJudged = 2;

    std::string text; // the record's content, "" when it has none
    bool selected = false;
    long right = kNotJudged; // 0 wrong, 1 right, kNotJudged

    bool operator==(const LumoRadioOptionState&) const = default;
};

class LumoRadioOptionRow {
public:
    static constexpr const char* kClassName = "LumoRadioCustomButton";
    static constexpr int kOptionLabelTag = 2;
    static constexpr int kJudgeImageTag = 3;
    static constexpr int kAlphabetLabelTag = 4;
    static constexpr int kOptionImageTag = 5;

    virtual ~LumoRadioOptionRow() = default;

    // Builds the row for the option at the width of `size` (its height is the row's own).
    virtual void initWithSize(kit::Size size, const std::shared_ptr<const LumoExamOptionReading>& optionInfo,
        const LumoRadioOptionState& state) = 0;
    virtual void setAlphabetText(const std::string& text) = 0;

    // The parts; each may be null.
    virtual std::shared_ptr<kit::Label> optionLabel() const = 0;
    virtual std::shared_ptr<kit::ImageView> optionViewImageView() const = 0;
    virtual std::shared_ptr<kit::ImageView> selectedImageView() const = 0;
    virtual std::shared_ptr<kit::Label> alphabetLabel() const = 0;
};
