#pragma once

// The list of answer options of a choice question: one row per option (made from the class
// registered as LumoRadioOptionRow::kClassName) with a letter, the option text or picture and a
// right/wrong mark; single or multiple choice with an optional upper limit of selections;
// restored answers; marks of right and wrong; and the selected options read back.
//
// It is a plain object that owns the rows' container (`view`), made with std::make_shared (the
// rows' taps reach it weakly). Options are added before the first `view`; the state list is the
// truth, whatever the rows show. Main thread only.
//
// Guarantees beyond the literal design:
// - the number counted against the limit is the number of options selected in the state list,
//   so an answer restored by either operation counts, and restoring an option twice counts once;
// - letters go on past "Z" with "AA", "AB", ... (LumoOptionLetters);
// - the row part lists stay index-aligned with the options (a part a row lacks is null there).
#include "ui/controls/LumoExamQuestionReading.h"
#include "ui/controls/LumoRadioOptionRow.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class RadioButtonViewDelegate {
public:
    virtual ~RadioButtonViewDelegate() = default;
    // After a tap has been handled; the row's tag is the option index.
    virtual void didClickRadioButton(kit::Button& /*row*/) {}
};

class RadioButtonView : public std::enable_shared_from_this<RadioButtonView> {
public:
    using OptionInfo = std::shared_ptr<const LumoExamOptionReading>;

    RadioButtonView();
    virtual ~RadioButtonView() = default;
    RadioButtonView(const RadioButtonView&) = delete;
    RadioButtonView& operator=(const RadioButtonView&) = delete;

    std::weak_ptr<RadioButtonViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<RadioButtonViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // 1 and 3 single choice, any other value multiple choice (callers pass the question's type).
    int radioStyle() const { return radioStyle_; }
    void setRadioStyle(int style) { radioStyle_ = style; }
    // The gap below every row.
    int radioSpacing() const { return radioSpacing_; }
    void setRadioSpacing(int spacing) { radioSpacing_ = spacing; }
    // The width of the container and of every row.
    int radioWidth() const { return radioWidth_; }
    void setRadioWidth(int width) { radioWidth_ = width; }
    // Stored for the callers; the list does not use them.
    int radioLeft() const { return radioLeft_; }
    void setRadioLeft(int left) { radioLeft_ = left; }
    int radioTop() const { return radioTop_; }
    void setRadioTop(int top) { radioTop_ = top; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    double progress() const { return progress_; }
    void setProgress(double progress) { progress_ = progress; }
    // Taps change the selection only while this is on.
    bool canTouch() const { return canTouch_; }
    void setCanTouch(bool canTouch) { canTouch_ = canTouch; }
    // Its type and limit drive the selection limit of multiple choice.
    const std::shared_ptr<const LumoExamQuestionReading>& questionInfo() const { return questionInfo_; }
    void setQuestionInfo(std::shared_ptr<const LumoExamQuestionReading> info) { questionInfo_ = std::move(info); }

    // One entry per option, in order.
    const std::vector<LumoRadioOptionState>& radios() const { return radios_; }
    const std::vector<OptionInfo>& optionInfos() const { return optionInfos_; }
    // The rows and their parts, index-aligned with the options once `view` is built.
    const std::vector<std::shared_ptr<kit::Button>>& optionViews() const { return optionViews_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& selectedImageViews() const { return selectedImageViews_; }
    const std::vector<std::shared_ptr<kit::View>>& selectedLabels() const { return selectedLabels_; }
    const std::vector<std::shared_ptr<kit::Label>>& selectedOptionLabels() const { return selectedOptionLabels_; }

    // Looks by selected flag (0, 1) and by right value (0, 1, 2).
    const std::array<std::string, 2>& selectedImageNames() const { return selectedImageNames_; }
    const std::array<graphics::Color, 2>& selectedColors() const { return selectedColors_; }
    const std::array<graphics::Color, 2>& selectedLabelColors() const { return selectedLabelColors_; }
    const std::array<std::string, 3>& judgeImageNames() const { return judgeImageNames_; }
    const std::array<graphics::Color, 3>& optionLabelColors() const { return optionLabelColors_; }
    // Replaces the colour of options not judged.
    void setTextColor(graphics::Color color) { optionLabelColors_[LumoRadioOptionState::kNotJudged] = color; }

    // The number of selected options, the number counted against the limit.
    long selectCount() const;

    // Appends an option, not selected and not judged. A null record adds an option without text.
    void addRadioButtonWithInfo(OptionInfo info);
    // Restores a stored answer: with the flag on, the option at the index becomes selected (its
    // text from the record) and not judged; off changes nothing. The rows are not touched.
    void setSelected(bool flag, long idx, const OptionInfo& info);
    // The container, with the rows built on the first call.
    std::shared_ptr<kit::View> view();
    // Selects or clears an option, and draws it when the rows exist.
    void setRadioSelected(bool selected, long index);
    // Marks an option wrong (0) or right (any other value), and draws it when the rows exist.
    void setRightOrWrong(long right, long index);
    // The indexes of the selected options, ascending.
    std::vector<long> getCheckRadios() const;
    // The rows' touch-up-inside action.
    virtual void clickRadioButton(kit::Control& row);

protected:
    // A new row, or null when none can be made; the default makes the class registered as
    // LumoRadioOptionRow::kClassName.
    virtual std::shared_ptr<kit::Button> makeOptionRow() const;
    // The toast shown when a tap would pass the limit.
    virtual void showLimitReached(unsigned long limitCount) const;

private:
    bool validIndex(long index) const { return index >= 0 && static_cast<std::size_t>(index) < radios_.size(); }
    bool hasRow(long index) const;
    void buildRows();
    void drawSelected(long index);
    void drawJudged(long index);
    bool isSingleChoice() const { return radioStyle_ == 1 || radioStyle_ == 3; }
    bool isLimited() const;

    std::weak_ptr<RadioButtonViewDelegate> delegate_;
    std::shared_ptr<kit::View> view_;
    int radioStyle_ = 1;
    int radioSpacing_ = 10;
    int radioWidth_ = 250;
    int radioLeft_ = 25;
    int radioTop_ = 110;
    int fontSize_ = 12;
    bool canTouch_ = true;
    double progress_ = 0;
    std::shared_ptr<const LumoExamQuestionReading> questionInfo_;

    std::vector<LumoRadioOptionState> radios_;
    std::vector<OptionInfo> optionInfos_;
    std::vector<std::shared_ptr<kit::Button>> optionViews_;
    std::vector<std::shared_ptr<kit::ImageView>> selectedImageViews_;
    std::vector<std::shared_ptr<kit::View>> selectedLabels_;
    std::vector<std::shared_ptr<kit::Label>> selectedOptionLabels_;

    std::array<std::string, 2> selectedImageNames_{"rush_learn_bg_abc01", "rush_learn_bg_abc02"};
    std::array<graphics::Color, 2> selectedColors_{graphics::Color::rgb(76, 76, 76), graphics::Color::white()};
    std::array<graphics::Color, 2> selectedLabelColors_{
        graphics::Color::rgb(76, 76, 76), graphics::Color::rgb(22, 138, 225)};
    std::array<std::string, 3> judgeImageNames_{"rush_icon_wrong", "rush_icon_right", ""};
    std::array<graphics::Color, 3> optionLabelColors_{
        graphics::Color::rgb(246, 93, 44), graphics::Color::rgb(49, 175, 5), graphics::Color::rgb(76, 76, 76)};
};
