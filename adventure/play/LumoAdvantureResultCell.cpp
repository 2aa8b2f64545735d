/*
 * Builds a result card in one pass and turns taps on its circles into delegate calls. The factory
 * stores the record and the row, then runs the build, which sizes the cell, places the title, and
 * judges, colours and places a circle for each question before setting the legend below the last
 * row. Judging and colouring are static and keep no state, so a mark depends only on the question
 * and the answer passed in. Marks and buttons are appended together, so one index serves both
 * lists and equals the button's tag. Positions come from the main screen's width at build time and
 * are not recomputed here.
 */
#include "adventure/play/LumoAdvantureResultCell.h"

#include "adventure/LumoAdvantureContentExamAnswerInfo.h"
#include "adventure/records/LumoAdvantureBlankAnswerRule.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kResultCellTitleLeft = 12;
constexpr double kResultCellTitleTop = 19;
constexpr double kResultCellLegendGap = 18;

// Null option entries are skipped, so the result can be smaller than the option list.
std::size_t resultCellCorrectOptions(const ExamQuestionInfo& question)
{
    return static_cast<std::size_t>(std::count_if(question.examQuestionOptionInfos.begin(),
        question.examQuestionOptionInfos.end(), [](const auto& option) { return option && option->isCorrect; }));
}

} // namespace

std::shared_ptr<LumoAdvantureResultCell> LumoAdvantureResultCell::initWithAnswerAnalysisInfo(
    const std::shared_ptr<LumoAnswerAnalysisInfo>& answerAnalysisInfo, const kit::IndexPath& indexPath)
{
    // The build calls shared_from_this, which needs an owning shared_ptr, so it runs here after
    // make_shared and cannot move into the constructor.
    auto cell = std::make_shared<LumoAdvantureResultCell>();
    // A null record becomes an empty one because the build dereferences it unchecked; the card
    // then has no circles.
    cell->answerAnalysisInfo_ = answerAnalysisInfo ? answerAnalysisInfo : std::make_shared<LumoAnswerAnalysisInfo>();
    cell->indexPath_ = indexPath;
    cell->build();
    return cell;
}

double LumoAdvantureResultCell::cellHeightWithAnswerAnalysisInfo(const LumoAnswerAnalysisInfo& answerAnalysisInfo)
{
    const auto count = static_cast<long>(answerAnalysisInfo.examPaperQuestionInfos.size());
    if (count == 0)
        return kEmptyHeight;
    // Integer division gives the number of rows after the first: 5 questions give 0 and a height
    // of 141, 6 give 1 and 211, 11 give 2 and 281.
    return kRowStep * static_cast<double>((count - 1) / kCirclesPerRow) + kOneRowHeight;
}

LumoAdvantureResultCell::Mark LumoAdvantureResultCell::markOfQuestion(
    const ExamQuestionInfo& question, bool hasLocalAnswers, const foundation::Json& answer)
{
    // Tested before the answer source, so these types stay grey for local and service records
    // alike.
    if (question.type == ExamQuestionInfo::kWritten || question.type == ExamQuestionInfo::kSubjective)
        return Mark::Grey;
    if (!hasLocalAnswers)
        return question.isCorrectAnswer() ? Mark::Green : Mark::Red;
    // A question without a stored answer dictionary counts as wrong.
    if (!answer.is_object())
        return Mark::Red;
    const foundation::JsonReader reader(answer);
    const foundation::Json& flags = reader["isCorrect"].arrayValue();
    switch (question.type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kJudge:
        // Only the first flag decides, and the empty check must come first because it guards the
        // index.
        return !flags.empty() && foundation::JsonReader(flags[0]).integerValue() == 1 ? Mark::Green : Mark::Red;
    case ExamQuestionInfo::kMultiple: {
        // One false flag settles it. The count check below catches incomplete choices: with three
        // correct options, two true flags pass this loop but still give red, since 2 is not 3.
        for (const auto& flag : flags)
            if (!foundation::JsonReader(flag).boolValue())
                return Mark::Red;
        // Every chosen option right, and every right option chosen.
        return flags.size() == resultCellCorrectOptions(question) ? Mark::Green : Mark::Red;
    }
    case ExamQuestionInfo::kFillIn:
        // The blank rule compares the saved text with the reference answer, under the question's
        // own blinkType.
        return LumoAdvantureBlankAnswerRule::isCorrect(
                   reader["probResult"].stringValue(), question.refrence.str(), question.blinkType)
            ? Mark::Green
            : Mark::Red;
    default:
        return Mark::Red;
    }
}

graphics::Color LumoAdvantureResultCell::colorOfMark(Mark mark)
{
    switch (mark) {
    case Mark::Green:
        return kGreen;
    case Mark::Grey:
        return kGrey;
    case Mark::Red:
        break;
    }
    // Red leaves the switch to end here, so a value outside the enum also gets a colour.
    return kRed;
}

void LumoAdvantureResultCell::build()
{
    const double width = kit::Screen::main().bounds().width();
    const auto& info = *answerAnalysisInfo_;
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setFrame({0, 0, width, cellHeightWithAnswerAnalysisInfo(info)});
    setBackgroundColor(kBackgroundColor);
    contentView()->setBackgroundColor(kBackgroundColor);
    contentView()->addSubview(LumoLineView::initWithSize({width, 0.5}, kLineColor));

    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setText(info.examName.str());
    titleLabel_->setFont(graphics::Font::system(13));
    titleLabel_->setTextColor(kTitleColor);
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    titleLabel_->sizeToFit();
    UIViewFrame::setOrigin(*titleLabel_, {kResultCellTitleLeft, kResultCellTitleTop});
    contentView()->addSubview(titleLabel_);
    const double titleBottom = UIViewFrame::height(*titleLabel_) + kResultCellTitleTop;

    // 175 is five circles of 35. At a width of 375 the gap is 33.3.
    const double gap = (width - 175) / 6;
    const bool local = info.hasLocalAnswers();
    // A negative row is clamped to 0 before the cast, which would otherwise turn it into a huge
    // index.
    const auto position = static_cast<std::size_t>(std::max(0L, indexPath_.row));
    double lastTop = 0;
    const auto self = std::static_pointer_cast<LumoAdvantureResultCell>(shared_from_this());
    for (std::size_t s = 0; s < info.examPaperQuestionInfos.size(); ++s) {
        const auto& entry = info.examPaperQuestionInfos[s];
        const ExamQuestionInfo empty;
        // A missing entry or question is replaced by an empty one, so its circle is still made and
        // later numbers and tags keep their positions.
        const ExamQuestionInfo& question = entry && entry->examQuestionInfo ? *entry->examQuestionInfo : empty;
        const Mark mark = markOfQuestion(question, local, local ? info.localAnswerAt(position, s) : nullptr);
        marks_.push_back(mark);

        // The left and right margins both come to gap + 10: at width 375 the columns start at
        // about 43.3, 106.7, 170, 233.3 and 296.7, and the last circle ends 43.3 before the edge.
        const double x = gap + 10 + (gap + 30) * static_cast<double>(s % kCirclesPerRow);
        // For s = 7 the row is 1 and the column 2, so the top is 55 + 70 = 125. The value left
        // after the loop places the legend; it stays 0 without questions.
        lastTop = kCirclesTop + kRowStep * static_cast<double>(s / kCirclesPerRow);
        auto button = std::make_shared<kit::Button>();
        button->setFrame({x, lastTop, kCircleSize, kCircleSize});
        button->layer().setCornerRadius(kCircleRadius);
        button->setClipsToBounds(true);
        button->setTitle(std::to_string(s + 1));
        // The tag is 0-based while the title shown is one higher.
        button->setTag(static_cast<int>(s));
        button->setBackgroundImage(UIImageFillColor::imageWithFillColor(colorOfMark(mark)));
        button->addTarget(self, &LumoAdvantureResultCell::pointButtonAction, kit::ControlEvent::TouchUpInside);
        contentView()->addSubview(button);
        pointButtons_.push_back(std::move(button));
    }

    legendLabel_ = std::make_shared<kit::Label>();
    legendLabel_->setNumberOfLines(0);
    legendLabel_->setFont(graphics::Font::system(15));
    legendLabel_->setTextAlignment(kit::TextAlignment::Center);
    graphics::TextAttributes look;
    look.font = graphics::Font::system(15);
    look.foregroundColor = kLegendColor;
    graphics::AttributedString legend(LumoLocalizedString::localized(kLegendText), look);
    graphics::TextAttributes green;
    green.foregroundColor = kLegendGreen;
    // This range and the red one below count characters of kLegendText, covering the first and
    // second quoted words with their quotation marks. They must change with the wording.
    legend.addAttributes(green, {0, 4});
    graphics::TextAttributes red;
    red.foregroundColor = kLegendRed;
    legend.addAttributes(red, {8, 4});
    legendLabel_->setAttributedText(legend);
    const kit::Size legendSize = legendLabel_->sizeThatFits({width, 0});
    // Adds the title's bottom to the top of the last row, not to its bottom. With a title 16 high,
    // one row gives 35 + 55 + 18 = 108, below the circles' end at 90; each further row adds 70, as
    // the cell height does.
    const double legendTop = std::trunc(titleBottom + lastTop + kResultCellLegendGap);
    // Capping the width at the screen's keeps the centred x from going negative.
    legendLabel_->setFrame({(width - std::min(legendSize.width, width)) / 2, legendTop, std::min(legendSize.width, width),
        legendSize.height});
    contentView()->addSubview(legendLabel_);
}

void LumoAdvantureResultCell::pointButtonAction(kit::Control& sender)
{
    // The delegate is held weakly, so a tap after it is gone does nothing, as does one whose
    // delegate keeps the default refusal.
    auto target = delegate();
    if (!target || !target->answersDidClickAnswerAnalysisButton())
        return;
    // The record is passed whole; which question was tapped is known only from the button's tag.
    if (auto* button = dynamic_cast<kit::Button*>(&sender))
        target->didClickAnswerAnalysisButton(*button, answerAnalysisInfo_);
}
