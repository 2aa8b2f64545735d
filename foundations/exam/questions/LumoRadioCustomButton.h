#pragma once

// One answer option of a choice question: a round letter badge at the left, the option's text
// (or its picture) after it and a right-or-wrong mark after that, optionally with a result
// percentage and bar underneath. The answer option list makes one per option by the class name
// LumoRadioOptionRow::kClassName, stacks them by their height and later recolours and re-marks
// their parts, which it finds by the tags of LumoRadioOptionRow.
//
// The row lays its parts out in initWithSize and takes its height from its content: a text
// option is its text's height + 20, a picture option 100, an option of any other type 0.
// Option pictures are loaded only from http and https addresses (relative ones completed against
// the service address); any other address shows the placeholder. Laying out again
// (setUpWithOptionString) replaces the parts of the earlier layout, so a result fraction set
// with setProgress shows after a new layout. Main thread only.
#include "ui/controls/LumoRadioOptionRow.h"
#include "ui/views/LumoProgressView.h"

#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Text.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class LumoRadioCustomButton : public kit::Button, public foundation::Object, public LumoRadioOptionRow {
    LUMO_OBJECT(LumoRadioCustomButton)
public:
    // The width left to the text: the row's width less this.
    static constexpr double kTextInset = 95;
    static constexpr double kPictureRowHeight = 100;
    static constexpr const char* kProgressTrackImageName = "Research_bg_results1_";

    LumoRadioCustomButton();

    // Makes sure the row class is registered under kClassName, for hosts that build option lists
    // (registration at start-up needs this file linked in).
    static void registerClass();

    void initWithSize(kit::Size size, const std::shared_ptr<const LumoExamOptionReading>& optionInfo,
        const LumoRadioOptionState& state) override;
    // Lays the parts out for the option's text (or picture address) at the row's width.
    void setUpWithOptionString(const std::string& optionString);

    const std::shared_ptr<const LumoExamOptionReading>& optionInfo() const { return optionInfo_; }
    const LumoRadioOptionState& info() const { return info_; }

    const std::string& alphabetText() const { return alphabetText_; }
    void setAlphabetText(const std::string& text) override;
    // Replaces the colour of an option not judged (used by the next layout).
    void setTextColor(graphics::Color color) { optionLabelColors_[LumoRadioOptionState::kNotJudged] = color; }
    // Only stored; a layout that finds it above 0 adds the percentage row.
    double progress() const { return progress_; }
    void setProgress(double progress) { progress_ = progress; }
    // Stored for the owner.
    bool canTouch() const { return canTouch_; }
    void setCanTouch(bool canTouch) { canTouch_ = canTouch; }

    // Looks by selected flag (0, 1) and by right value (0 wrong, 1 right, 2 not judged).
    const std::array<std::string, 2>& selectedImageNames() const { return selectedImageNames_; }
    const std::array<graphics::Color, 2>& selectedColors() const { return selectedColors_; }
    const std::array<std::string, 3>& judgeImageNames() const { return judgeImageNames_; }
    const std::array<graphics::Color, 3>& optionLabelColors() const { return optionLabelColors_; }

    std::shared_ptr<kit::Label> optionLabel() const override { return optionLabel_; }
    std::shared_ptr<kit::ImageView> optionViewImageView() const override { return optionViewImageView_; }
    std::shared_ptr<kit::ImageView> selectedImageView() const override { return selectedImageView_; }
    std::shared_ptr<kit::Label> alphabetLabel() const override { return alphabetLabel_; }
    const std::shared_ptr<kit::ImageView>& judgeImageView() const { return judgeImageView_; }
    const std::shared_ptr<kit::Label>& progressLabel() const { return progressLabel_; }
    const std::shared_ptr<LumoProgressView>& progressView() const { return progressView_; }

private:
    void removeParts();

    std::shared_ptr<const LumoExamOptionReading> optionInfo_;
    LumoRadioOptionState info_;
    std::string alphabetText_;
    double progress_ = 0;
    bool canTouch_ = true;

    std::array<std::string, 2> selectedImageNames_{"rush_learn_bg_abc01", "rush_learn_bg_abc02"};
    std::array<graphics::Color, 2> selectedColors_{graphics::Color::rgb(76, 76, 76), graphics::Color::white()};
    std::array<std::string, 3> judgeImageNames_{"rush_icon_wrong", "rush_icon_right", ""};
    std::array<graphics::Color, 3> optionLabelColors_{
        graphics::Color::rgb(246, 93, 44), graphics::Color::rgb(49, 175, 5), graphics::Color::rgb(76, 76, 76)};

    std::shared_ptr<kit::ImageView> selectedImageView_;
    std::shared_ptr<kit::Label> alphabetLabel_;
    std::shared_ptr<kit::Label> optionLabel_;
    std::shared_ptr<kit::ImageView> optionViewImageView_;
    std::shared_ptr<kit::ImageView> judgeImageView_;
    std::shared_ptr<kit::Label> progressLabel_;
    std::shared_ptr<LumoProgressView> progressView_;
};
