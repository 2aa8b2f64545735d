#pragma once

// The result card of one survey or vote question: the question text, its picture or audio clip,
// a written answer when the question asks for one, then one row per option with its letter, its
// text or picture, a share bar, the number of votes and the percentage; the options the user chose
// (a stored `result`) have their letter and text in the theme colour. The card lays itself out
// in its initializer, so its height is final when it returns; the row height is `cellHeight()`.
//
// The second initializer builds the same card without the question text (the vote topics of the
// circles show one question's result under their own title): the text's space stays, the cell
// and the card are transparent and the card moves to the cell's top edge. Main thread only.
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

namespace kit {
class ImageView;
class Label;
class TextView;
} // namespace kit

class ExamQuestionInfo;
class LumoCourseControlView;
class LumoProgressView;

class SurveyResultCell : public kit::TableViewCell {
public:
    static constexpr const char* kTrackImageName = "Research_bg_results2_";
    static constexpr const char* kFilledImageName = "Research_bg_results3_";
    static constexpr double kPictureHeight = 135;
    static constexpr double kAudioHeight = 60;
    static constexpr double kWrittenHeight = 60;
    static constexpr double kOptionPictureSide = 60;

    // The parts of one option row.
    struct OptionRow {
        std::shared_ptr<kit::View> view;
        std::shared_ptr<kit::Label> letterLabel;
        // Options of type 0 and 1.
        std::shared_ptr<kit::Label> contentLabel;
        // Options of type 2.
        std::shared_ptr<kit::ImageView> pictureView;
        std::shared_ptr<LumoProgressView> progressView;
        std::shared_ptr<kit::Label> votesLabel;
        std::shared_ptr<kit::Label> percentLabel;
    };

    SurveyResultCell();

    // The full card of the question.
    static std::shared_ptr<SurveyResultCell> initWithExamQuestionInfo(const std::shared_ptr<ExamQuestionInfo>& question);
    // The card without its question text, transparent, at the cell's top edge.
    static std::shared_ptr<SurveyResultCell> initWithCellTypeExamQuestionInfo(
        const std::shared_ptr<ExamQuestionInfo>& question);

    // The question text; null once the text-less card removed it.
    const std::shared_ptr<kit::Label>& label() const { return label_; }
    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }
    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<kit::TextView>& writtenView() const { return writtenView_; }
    const std::vector<OptionRow>& optionRows() const { return optionRows_; }
    double cellHeight() const { return cellHeight_; }

    // The audio bar of a question with an audio clip.
    std::shared_ptr<LumoCourseControlView> controlView;

private:
    void buildCard(const ExamQuestionInfo& question);
    double addOptionRow(const ExamQuestionInfo& question, std::size_t index, double top, double cardWidth);

    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<kit::View> bgView_;
    std::shared_ptr<kit::ImageView> pictureView_;
    std::shared_ptr<kit::TextView> writtenView_;
    std::vector<OptionRow> optionRows_;
    double cellHeight_ = 0;
};
