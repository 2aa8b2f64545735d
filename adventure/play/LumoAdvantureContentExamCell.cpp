/*
 * Lays out one exam question as a card for a list row, either to be answered or, in the other
 * modes, with a panel of analysis and correct answer hanging below it. The whole view tree is made
 * in one pass from top to bottom: each build step gets the running y, places its views there and
 * returns the y where the next may start, and the last value becomes the row's height. The
 * question's type picks the answer controls, and its material type decides whether a picture or an
 * audio bar comes between text and answers. When content info is given, earlier answers are read
 * back from that content's answer table, for choices and texts alike.
 */
#include "adventure/play/LumoAdvantureContentExamCell.h"

#include "foundations/exam/questions/ExamMediaAddress.h"
#include "foundations/exam/questions/LumoRadioCustomButton.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "storage/LumoPredicate.h"
#include "storage/NSObjectDB.h"
#include "ui/controls/LumoOptionLetters.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewClickAction.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <utility>

namespace {

// Width of the edge strips of the card image that are not stretched, so its corners keep their
// shape at any card height.
constexpr double kExamCellCardCap = 20;
constexpr double kExamCellCardRadius = 6;
constexpr double kExamCellContentTop = 18;
constexpr double kExamCellGap = 10;
constexpr double kExamCellPartGap = 15;
constexpr double kExamCellHangerWidth = 2;
// Equal to the part gap on purpose: the panel starts one part gap below the card, and the hangers
// fill exactly that gap. Change the two together.
constexpr double kExamCellHangerHeight = 15;
constexpr double kExamCellHangerInset = 20;

double examCellScreenWidth()
{
    // Widths come from the screen, not from the table, and are read while the cell is built; the
    // layout does not follow a later change of width.
    return kit::Screen::main().bounds().width();
}

std::string examCellText(std::string_view key)
{
    return LumoLocalizedString::localized(key);
}

// The user's own text answer: `probResult` of a non-empty answer dictionary, when present.
std::optional<std::string> examCellOwnAnswer(const foundation::Json& myAnswer)
{
    // No value tells buildAnalysis to fall back to the question's own text, so "no answer" must
    // not be turned into an empty string here.
    if (!myAnswer.is_object() || myAnswer.empty())
        return std::nullopt;
    const foundation::JsonReader probResult = foundation::JsonReader(myAnswer)["probResult"];
    if (probResult.isNothing())
        return std::nullopt;
    return probResult.stringValue();
}

bool examCellTestSwitchOn()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // A configuration that is not there counts as switched off.
    return firstPage && firstPage->isTest;
}

} // namespace

std::shared_ptr<LumoAdvantureContentExamCell> LumoAdvantureContentExamCell::initWithQuestionInfo(
    const QuestionRef& questionInfo, const foundation::Json& myAnswer, unsigned long questionViewType,
    const std::shared_ptr<const LumoAdvantureContentInfo>& advContentInfo)
{
    // The cell must be owned by a shared pointer before build runs, because the text box's
    // delegate is taken from shared_from_this.
    auto cell = std::make_shared<LumoAdvantureContentExamCell>();
    // Set before build, which reads the mode to decide on the analysis panel, on touch and on how
    // options are marked.
    cell->examCellType_ = questionViewType;
    // A null question is replaced by an empty one, so the build steps can dereference it freely.
    cell->build(questionInfo ? questionInfo : std::make_shared<ExamQuestionInfo>(), myAnswer, advContentInfo);
    return cell;
}

std::string LumoAdvantureContentExamCell::badgeImageNameForType(unsigned long type)
{
    // Written and subjective questions share a badge. An unknown type gives an empty name, and
    // build then leaves the badge view without an image.
    switch (type) {
    case ExamQuestionInfo::kSingle:
        return "rush_title01";
    case ExamQuestionInfo::kMultiple:
        return "rush_title02";
    case ExamQuestionInfo::kJudge:
        return "rush_title03";
    case ExamQuestionInfo::kWritten:
    case ExamQuestionInfo::kSubjective:
        return "rush_title04";
    case ExamQuestionInfo::kFillIn:
        return "rush_title05";
    default:
        return "";
    }
}

std::string LumoAdvantureContentExamCell::correctAnswerTextOf(const ExamQuestionInfo& questionInfo)
{
    // For these two types the reference text is the answer: it is cut at the stored separator and
    // its parts are joined again for display.
    if (questionInfo.type == ExamQuestionInfo::kWritten || questionInfo.type == ExamQuestionInfo::kFillIn)
        return LumoCommonMethod::arrangeAnswers(
            foundation::split(questionInfo.refrence.str(), LumoExamContentAnswerInfo::kSeparator), kPartSeparator);
    std::string letters;
    const auto& options = questionInfo.examQuestionOptionInfos;
    // Letters follow the option's position in the list. A null option gives no letter but still
    // takes up its place, so with options 0 and 2 right the result is the letters of 0 and 2,
    // matching the rows on screen.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] && options[i]->isCorrect)
            letters += LumoOptionLetters::letterAtIndex(static_cast<long>(i));
    return letters;
}

void LumoAdvantureContentExamCell::build(const QuestionRef& questionInfo, const foundation::Json& myAnswer,
    const std::shared_ptr<const LumoAdvantureContentInfo>& advContentInfo)
{
    const double width = examCellScreenWidth();
    const double cardWidth = width - 2 * kCardInset;
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setFrame({0, 0, width, 0});
    setBackgroundColor(kBackgroundColor);
    contentView()->setBackgroundColor(kBackgroundColor);

    // The container holds the card and, below it, the analysis panel. Both start with height 0 and
    // get their real height once the content has been measured.
    containerView_ = std::make_shared<kit::View>(kit::Rect{kCardInset, kCardTop, cardWidth, 0});
    contentView()->addSubview(containerView_);
    cardView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, cardWidth, 0});
    cardView_->setImage(LumoBundleImage::named(kCardImageName)
                            .resizable({kExamCellCardCap, kExamCellCardCap, kExamCellCardCap, kExamCellCardCap}));
    cardView_->layer().setCornerRadius(kExamCellCardRadius);
    // The card clips its children, which is why the analysis panel is added to the container and
    // not to the card.
    cardView_->setClipsToBounds(true);
    cardView_->layer().setBorderWidth(1);
    cardView_->layer().setBorderColor(kBorderColor);
    // Image views ignore touches by default, and the options, text box and audio bar all live
    // inside this one.
    cardView_->setUserInteractionEnabled(true);
    containerView_->addSubview(cardView_);

    badgeView_ = std::make_shared<kit::ImageView>(kit::Rect{cardWidth - kBadgeWidth, 0, kBadgeWidth, kBadgeHeight});
    if (const std::string badge = badgeImageNameForType(questionInfo->type); !badge.empty())
        badgeView_->setImage(LumoBundleImage::named(badge));
    cardView_->addSubview(badgeView_);

    double y = 0;
    // The blank view replaces both the question part and the answer part, so for this type there
    // is no title label, separator, audio bar or text box; code using those must check for null.
    if (questionInfo->type == ExamQuestionInfo::kFillIn) {
        std::vector<std::string> texts;
        // The block runs before getresultDataWith returns, so `texts` is filled when the blank
        // view is made. Without content info or a saved answer it stays empty.
        if (advContentInfo)
            getresultDataWith(advContentInfo->contentId, *questionInfo,
                [&texts](const std::vector<std::string>& parts, const std::string&) { texts = parts; });
        blankView_ = LumoExamQuestionBlankView::initWithSize({cardWidth - 5, 0}, questionInfo, texts);
        UIViewFrame::setOrigin(*blankView_, {(cardWidth - UIViewFrame::width(*blankView_)) / 2, kExamCellContentTop});
        cardView_->addSubview(blankView_);
        y = UIViewFrame::height(*blankView_) + kExamCellContentTop;
    } else {
        y = buildQuestionPart(*questionInfo, y);
        y = buildAnswerPart(questionInfo, myAnswer, advContentInfo, y);
    }
    // Bottom padding of the card. The card's height is fixed here, before the analysis, because
    // the panel hangs outside it.
    y += kExamCellPartGap;
    UIViewFrame::setHeight(*cardView_, y);

    if (examCellType_ != kAnsweringMode)
        y = buildAnalysis(*questionInfo, myAnswer, y);

    // The fraction is dropped, so 312.7 becomes 312; container and cell frame both use the whole
    // number to stay in step with what viewHeight reports. The cell adds the card's top margin
    // twice, once above and once below.
    viewHeight_ = static_cast<int>(y);
    UIViewFrame::setHeight(*containerView_, viewHeight_);
    setFrame({0, 0, width, static_cast<double>(viewHeight_) + 2 * kCardTop});
}

double LumoAdvantureContentExamCell::buildQuestionPart(const ExamQuestionInfo& questionInfo, double y)
{
    const double width = examCellScreenWidth();
    const double cardWidth = UIViewFrame::width(*cardView_);
    titleLabel_ = UILabelResize::initResizeLabelWithText(
        questionInfo.content.str(), std::trunc(width - 60), graphics::Font::boldSystem(15));
    titleLabel_->setTextColor(kQuestionColor);
    UIViewFrame::setOrigin(*titleLabel_, {kCardInset, kExamCellContentTop});
    cardView_->addSubview(titleLabel_);
    // For a title 40 high y becomes 68: the top margin of 18, the title and a gap of 10. Without
    // material the separator lies at 68 and the answers start at 83.
    y = UIViewFrame::height(*titleLabel_) + kExamCellGap + kExamCellContentTop;

    if (questionInfo.examType == ExamQuestionInfo::kPictureMaterial) {
        auto picture = std::make_shared<kit::ImageView>(kit::Rect{5, y, cardWidth - 10, kPictureHeight});
        const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
        // Only web addresses are fetched; anything else keeps the placeholder.
        if (const auto address = ExamMediaAddress::webAddress(questionInfo.url))
            UIImageViewUrlString::setImageWithUrlString(*picture, foundation::Text(*address), placeholder);
        else
            picture->setImage(placeholder);
        // Attached in either case, so the placeholder reacts to a tap as well.
        UIImageViewClickAction::clickToShow(*picture);
        cardView_->addSubview(picture);
        y += kPictureHeight + kExamCellGap;
    } else if (questionInfo.examType == ExamQuestionInfo::kAudioMaterial) {
        // The only place where a bar is made: for every other material type, and for fill-in
        // questions, controlView() is null.
        controlView_ = LumoCourseControlView::initWithSize({cardWidth, kAudioHeight});
        UIViewFrame::setOrigin(*controlView_, {0, y});
        controlView_->setIsControlEnable(false);
        // The length comes from the question's data, so it is set even when the address below is
        // not a web address. The bar then has no media but keeps its place in the layout.
        controlView_->setVideoDuration(questionInfo.audioTime.doubleValue());
        if (const auto address = ExamMediaAddress::webAddress(questionInfo.url))
            controlView_->setMediaURLString(*address);
        controlView_->setBackgroundColor(graphics::Color::white());
        cardView_->addSubview(controlView_);
        y += UIViewFrame::height(*controlView_) + kExamCellGap;
    }

    separatorView_ = LumoLineView::initWithSize({cardWidth, 1}, kBorderColor);
    UIViewFrame::setOrigin(*separatorView_, {0, y});
    cardView_->addSubview(separatorView_);
    // The gap counts from the top of the line, which is itself 1 high, so 14 points stay free
    // below it.
    return y + kExamCellPartGap;
}

double LumoAdvantureContentExamCell::buildAnswerPart(const QuestionRef& questionInfo,
    const foundation::Json& myAnswer, const std::shared_ptr<const LumoAdvantureContentInfo>& advContentInfo, double y)
{
    const double width = examCellScreenWidth();
    const double cardWidth = UIViewFrame::width(*cardView_);
    switch (questionInfo->type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kMultiple:
    case ExamQuestionInfo::kJudge: {
        // Kept in a member because the answers are read from it after the build.
        radioButtonView_ = createRadioButtonView(questionInfo, myAnswer, advContentInfo);
        auto options = radioButtonView_->view();
        UIViewFrame::setOrigin(*options, {0, y});
        cardView_->addSubview(options);
        return y + UIViewFrame::height(*options);
    }
    case ExamQuestionInfo::kWritten:
    case ExamQuestionInfo::kSubjective: {
        // Only hidden: the space it took stays, so the box starts at the same y as options would.
        // This relies on buildQuestionPart having made the separator first.
        separatorView_->setHidden(true);
        const double boxWidth = width - 50;
        textView_ = std::make_shared<kit::TextView>();
        textView_->setFrame({(cardWidth - boxWidth) / 2, y, boxWidth, kTextBoxHeight});
        textView_->setBackgroundColor(kTextBoxColor);
        textView_->layer().setCornerRadius(5);
        textView_->setClipsToBounds(true);
        textView_->layer().setBorderWidth(1);
        textView_->layer().setBorderColor(kTextBoxBorderColor);
        textView_->setFont(graphics::Font::system(14));
        // Two casts are needed: shared_from_this yields a base type unrelated to the delegate
        // interface, so the pointer goes down to this class and from there up to the delegate.
        textView_->setDelegate(std::static_pointer_cast<kit::TextViewDelegate>(
            std::static_pointer_cast<LumoAdvantureContentExamCell>(shared_from_this())));
        // The saved text is put in whole, separators included, since there is a single box. If
        // several saved rows have a text, the last one stays.
        if (advContentInfo)
            getresultDataWith(advContentInfo->contentId, *questionInfo,
                [this](const std::vector<std::string>&, const std::string& whole) { textView_->setText(whole); });
        // The text view's own placeholder shows the hint while the box is empty.
        textView_->setPlaceholderColor(kTextBoxBorderColor);
        textView_->setPlaceholder(examCellText(kPlaceholderText));
        // The hint's label is found by its text, so this search has to come after the placeholder
        // is set.
        for (const auto& subview : textView_->subviews()) {
            auto label = std::dynamic_pointer_cast<kit::Label>(subview);
            if (label && label->text() == textView_->placeholder())
                placeholderLabel_ = label;
        }
        cardView_->addSubview(textView_);
        return y + kTextBoxHeight;
    }
    default:
        // An unknown type has no answer controls; the card ends after the question.
        return y;
    }
}

double LumoAdvantureContentExamCell::buildAnalysis(
    const ExamQuestionInfo& questionInfo, const foundation::Json& myAnswer, double y)
{
    correctAnswerText_ = correctAnswerTextOf(questionInfo);
    analyseView_ = createAnalyseView(questionInfo.desc.str(), correctAnswerText_);
    // One part gap below the card, which ends at y. The hangers drawn by createAnalyseView bridge
    // the distance.
    UIViewFrame::setOrigin(*analyseView_, {0, y + kExamCellPartGap});
    containerView_->addSubview(analyseView_);

    const auto own = examCellOwnAnswer(myAnswer);
    // Runs after the box was filled by buildAnswerPart and overrides that text. The user's answer
    // from the record comes first, then the result stored in the question.
    if (questionInfo.type == ExamQuestionInfo::kWritten && textView_) {
        textView_->setEditable(false);
        textView_->setText(own ? *own : questionInfo.result.str());
    }
    if (questionInfo.type == ExamQuestionInfo::kFillIn && blankView_) {
        // Without an answer of the user's, the blanks show the parts of the reference text.
        const auto texts = foundation::split(own ? *own : questionInfo.refrence.str(), LumoExamContentAnswerInfo::kSeparator);
        blankView_->enumerateTextFieldStorageUseBlock(
            [&texts](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>&) {
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    // With no parts at all the fields keep their text. With fewer parts than
                    // fields the rest are emptied: one part "a" and three fields give "a", "" and
                    // "". Surplus parts are ignored.
                    if (!texts.empty())
                        fields[i]->setText(i < texts.size() ? texts[i] : std::string());
                    fields[i]->setEnabled(false);
                }
            });
    }
    return y + kExamCellPartGap + UIViewFrame::height(*analyseView_);
}

std::shared_ptr<RadioButtonView> LumoAdvantureContentExamCell::createRadioButtonView(const QuestionRef& questionInfo,
    const foundation::Json& /*myAnswer*/, const std::shared_ptr<const LumoAdvantureContentInfo>& advInfo) const
{
    auto radio = std::make_shared<RadioButtonView>();
    radio->setRadioStyle(static_cast<int>(questionInfo->type));
    radio->setRadioSpacing(10);
    radio->setRadioLeft(12);
    radio->setRadioWidth(static_cast<int>(examCellScreenWidth() - 2 * kCardInset));
    radio->setRadioTop(60);
    radio->setFontSize(14);
    // Options can be changed only while answering; in the analysis they just display.
    radio->setCanTouch(examCellType_ == kAnsweringMode);
    radio->setQuestionInfo(questionInfo);
    // The list makes its rows by class name.
    LumoRadioCustomButton::registerClass();

    // The switch is looked up only in answering mode. When on, it selects the first option of a
    // single-choice question and every option of a multiple-choice one; a judge question is left
    // unanswered.
    const bool testSwitch = examCellType_ == kAnsweringMode && examCellTestSwitchOn();
    const auto& options = questionInfo->examQuestionOptionInfos;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        const long index = static_cast<long>(i);
        // Added even when null, so that row numbers stay equal to option positions; all marking
        // below goes by that index.
        radio->addRadioButtonWithInfo(option);
        if (!option)
            continue;
        if (examCellType_ != kAnsweringMode) {
            // A non-empty result means the user chose this option: it is selected and marked 1 for
            // right or 0 for wrong. A right option not chosen is marked 1 without being selected,
            // and a wrong one not chosen gets no mark. Choosing 0 when 2 is right thus marks 0 as
            // wrong and 2 as right.
            if (!option->result.empty()) {
                radio->setRadioSelected(true, index);
                radio->setRightOrWrong(option->isCorrect ? 1 : 0, index);
            } else if (option->isCorrect) {
                radio->setRightOrWrong(1, index);
            }
        } else if (testSwitch) {
            // The organisation's test switch answers for the tester.
            if ((questionInfo->type == ExamQuestionInfo::kSingle && i == 0)
                || questionInfo->type == ExamQuestionInfo::kMultiple)
                radio->setRadioSelected(true, index);
        }
    }

    // Earlier choices of this question (never of another one) are selected again.
    if (advInfo) {
        // Choices are only added, never cleared, so with several saved rows the selection is the
        // union of them all.
        for (const auto& record : savedRecordsOfQuestion(advInfo->contentId, *questionInfo)) {
            if (!record.optionIds)
                continue;
            for (std::size_t i = 0; i < options.size(); ++i) {
                const auto& option = options[i];
                // An option without an id cannot be told apart from others, so it is never
                // matched.
                if (!option || option->id.isEmptyValue())
                    continue;
                for (const auto& optionId : *record.optionIds) {
                    // The stored id is wrapped so that both sides are compared as the same type.
                    if (foundation::Value(optionId) == option->id) {
                        radio->setSelected(true, static_cast<long>(i), option);
                        break;
                    }
                }
            }
        }
    }
    radio->view();
    return radio;
}

std::shared_ptr<kit::View> LumoAdvantureContentExamCell::createAnalyseView(
    const std::string& analysis, const std::string& answer) const
{
    const double width = examCellScreenWidth() - 2 * kCardInset;
    // The same text width as the question's title, so the two columns line up.
    const double textWidth = std::trunc(examCellScreenWidth() - 60);
    auto panel = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    panel->setBackgroundColor(kPanelColor);
    panel->layer().setBorderWidth(1);
    panel->layer().setBorderColor(kPanelBorderColor);

    // Two hangers from the card above down to the panel's top edge.
    for (const double x : {kExamCellHangerInset, width - kExamCellHangerInset}) {
        // The negative y puts the hanger above the panel's own area, from -15 to 0, so the panel
        // must not clip its children. x is the left edge: for a panel 343 wide the hangers stand
        // at 20 and 323.
        auto hanger = std::make_shared<kit::View>(
            kit::Rect{x, -kExamCellHangerHeight, kExamCellHangerWidth, kExamCellHangerHeight});
        hanger->setBackgroundColor(kHangerColor);
        panel->addSubview(hanger);
    }

    // The 10 and 20 return below as the literal 10 and the heading's height, so moving the heading
    // means changing those sums too.
    auto heading = std::make_shared<kit::Label>(kit::Rect{kCardInset, 10, 200, 20});
    heading->setText(examCellText(kAnalysisHeading));
    heading->setFont(graphics::Font::boldSystem(14));
    heading->setTextColor(kAnalysisColor);
    panel->addSubview(heading);

    auto analysisLabel = UILabelResize::initResizeLabelWithText(analysis, textWidth, graphics::Font::system(13));
    analysisLabel->setTextColor(kAnalysisColor);
    analysisLabel->setBackgroundColor(graphics::Color::clear());
    UIViewFrame::setOrigin(*analysisLabel, {kCardInset, UIViewFrame::height(*heading) + 10});
    panel->addSubview(analysisLabel);

    const double top = UIViewFrame::height(*heading) + 10 + UIViewFrame::height(*analysisLabel) + kExamCellPartGap;
    auto answerLabel = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localizedFormat(kCorrectAnswerFormat, {answer}), textWidth, graphics::Font::boldSystem(14),
        true, graphics::LineBreakMode::WordWrap);
    answerLabel->setTextAlignment(kit::TextAlignment::Left);
    answerLabel->setTextColor(kCorrectAnswerColor);
    UIViewFrame::setOrigin(*answerLabel, {kCardInset, top});
    panel->addSubview(answerLabel);

    UIViewFrame::setHeight(*panel, top + UIViewFrame::height(*answerLabel) + kExamCellPartGap);
    return panel;
}

// An empty predicate selects every row of the table with this suffix. A failed query gives an
// empty list, so the caller cannot tell it from a table without rows.
std::vector<LumoExamContentAnswerInfo> LumoAdvantureContentExamCell::resultArray(const std::string& suffix)
{
    auto rows = NSObjectDB::selectWithPredicate<LumoExamContentAnswerInfo>(LumoPredicate(), suffix);
    return rows ? std::move(*rows) : std::vector<LumoExamContentAnswerInfo>{};
}

std::vector<LumoExamContentAnswerInfo> LumoAdvantureContentExamCell::savedRecordsOfQuestion(
    const foundation::Value& contentId, const ExamQuestionInfo& questionInfo)
{
    // Without a table name or a question id there is nothing to look up, and the query is not run
    // at all.
    const auto suffix = LumoExamContentAnswerInfo::tableSuffix(contentId);
    if (!suffix || questionInfo.id.isEmptyValue())
        return {};
    // The question's id is bound, never written into the statement.
    auto rows = NSObjectDB::selectWithPredicate<LumoExamContentAnswerInfo>(
        LumoPredicate::predicateWithFormat("probId = '%@'", questionInfo.id.stringValue()), *suffix);
    std::vector<LumoExamContentAnswerInfo> records;
    if (!rows)
        return records;
    // The query compares ids as text; this second pass compares them as integers and drops any row
    // that does not agree, so another question's answer cannot slip in.
    const long long wanted = questionInfo.id.integerValue();
    for (auto& row : *rows)
        if (foundation::Value(row.probId).integerValue() == wanted)
            records.push_back(std::move(row));
    return records;
}

// Calls the block at once, in the caller's thread, for each saved row of the question that has a
// text: not at all when nothing is saved, several times when there are several rows. Callers that
// assign in the block therefore end with the last row's answer and must have a sensible value
// beforehand.
void LumoAdvantureContentExamCell::getresultDataWith(
    const foundation::Value& contentId, const ExamQuestionInfo& questionInfo, const ResultBlock& block) const
{
    if (!block)
        return;
    for (const auto& record : savedRecordsOfQuestion(contentId, questionInfo)) {
        if (record.probResult.empty())
            continue;
        const std::string whole = record.probResult.str();
        // Gives the answer both cut into parts, for the separate blanks, and uncut, for the single
        // text box.
        block(foundation::split(whole, LumoExamContentAnswerInfo::kSeparator), whole);
    }
}
