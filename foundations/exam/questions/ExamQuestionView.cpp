/*
 * Builds the view of one exam question from top to bottom, carrying a running y from part to part
 * and taking the container's height from its final value. The factories store the paper, if there
 * is one, before the build, because both the shuffling of options and the lookup of cached answers
 * depend on it. The build lays out the badge and the body for the question's type, then, outside
 * answering mode, adds the reference answer and puts the user's own answer into the locked fields.
 * Cached answers are looked up by question id and paper id. Editing events from the written field
 * are passed on to a weakly held delegate.
 */
#include "foundations/exam/questions/ExamMediaAddress.h"
#include "foundations/exam/questions/ExamQuestionView.h"

#include "foundations/exam/questions/LumoRadioCustomButton.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/controls/LumoOptionLetters.h"
#include "ui/views/UIImageViewClickAction.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kQuestionBadgeWidth = 50;
constexpr double kQuestionBadgeHeight = 18;
constexpr double kQuestionBadgeRight = 15;
// The badge takes the top 18 points, so the body starts 5 below it.
constexpr int kQuestionBodyTop = 23;
constexpr double kQuestionPictureHeight = 135;
constexpr double kQuestionAudioHeight = 60;
constexpr double kQuestionFieldHeight = 60;
constexpr graphics::Color kQuestionHeadingColor = graphics::Color::rgb(33, 33, 33);
constexpr graphics::Color kQuestionAnswerGreen = graphics::Color::rgb(48, 173, 9);
constexpr graphics::Color kQuestionExplanationColor = graphics::Color::rgb(86, 86, 86);

double questionScreenWidth()
{
    return kit::Screen::main().bounds().width();
}

// Drops the fraction, so 93.9 becomes 93; the layout uses it to keep its running y on whole
// points.
int questionTruncated(double value)
{
    return static_cast<int>(std::trunc(value));
}

std::string localizedQuestionText(std::string_view key)
{
    return LumoLocalizedString::localized(key);
}

std::shared_ptr<kit::ImageView> questionLine(double y, double width)
{
    auto line = std::make_shared<kit::ImageView>(kit::Rect{0, y, width, 0.5});
    line->setImage(LumoBundleImage::named(ExamQuestionView::kLineImageName));
    return line;
}

} // namespace

// Leaves `probResult` unset, so showAnalysisAnswer falls back to the question's own `result` for
// such an answer.
ExamQuestionAnswer ExamQuestionAnswer::withPositions(std::vector<long> positions)
{
    ExamQuestionAnswer answer;
    answer.positions = std::move(positions);
    return answer;
}

// `probResult` is set even when the record's text is empty. An empty answer therefore counts as
// given, and showAnalysisAnswer does not fall back to the question's `result`.
ExamQuestionAnswer ExamQuestionAnswer::withRecord(const LumoExamContentAnswerInfo& record)
{
    ExamQuestionAnswer answer;
    answer.probResult = record.probResult.str();
    return answer;
}

ExamQuestionAnswer ExamQuestionAnswer::withDictionary(const foundation::Json& dictionary)
{
    ExamQuestionAnswer answer;
    // A missing key must leave `probResult` unset rather than empty, since showAnalysisAnswer
    // treats the two differently.
    const auto probResult = foundation::JsonReader(dictionary)["probResult"];
    if (!probResult.isNothing())
        answer.probResult = probResult.text().str();
    return answer;
}

// Construction takes two steps because the build calls shared_from_this(), which works only once a
// shared_ptr owns the object. The paper is stored in between, as the build already reads it.
std::shared_ptr<ExamQuestionView> ExamQuestionView::initWithQuestionInfo(
    const QuestionRef& questionInfo, const Answer& myAnswer, int questionViewType, std::shared_ptr<ExamInfo> examInfo)
{
    auto builder = std::make_shared<ExamQuestionView>();
    builder->examInfo_ = std::move(examInfo);
    builder->initQuestionInfo(questionInfo, myAnswer, questionViewType, false);
    return builder;
}

// With no paper set, the options keep their given order and no cached answer is restored, so what
// the user chose comes from `myAnswer` or from the question itself.
std::shared_ptr<ExamQuestionView> ExamQuestionView::initWithAnswerQuestionInfo(
    const QuestionRef& questionInfo, const Answer& myAnswer, int questionViewType)
{
    auto builder = std::make_shared<ExamQuestionView>();
    builder->initQuestionInfo(questionInfo, myAnswer, questionViewType, true);
    return builder;
}

graphics::Color ExamQuestionView::badgeColorForType(unsigned long type)
{
    switch (type) {
    case ExamQuestionInfo::kMultiple:
        return graphics::Color::rgb(130, 186, 241);
    case ExamQuestionInfo::kJudge:
        return graphics::Color::rgb(245, 100, 85);
    case ExamQuestionInfo::kWritten:
        return graphics::Color::rgb(52, 126, 236);
    case ExamQuestionInfo::kSubjective:
        return graphics::Color::rgb(57, 197, 206);
    case ExamQuestionInfo::kFillIn:
        return graphics::Color::rgb(245, 151, 76);
    default:
        // 0, 1 and unknown types.
        return graphics::Color::rgb(115, 190, 61);
    }
}

// The mode, the type and `isAnswer_` are stored first because the later steps read them from the
// members, not from parameters. The view starts with height 0 and gets its real height at the end.
void ExamQuestionView::initQuestionInfo(
    const QuestionRef& questionInfo, const Answer& myAnswer, int questionViewType, bool isAnswer)
{
    const double width = questionScreenWidth();
    questionViewType_ = questionViewType;
    questionInfoType_ = questionInfo ? questionInfo->type : 0;
    isAnswer_ = isAnswer;
    view_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    view_->setBackgroundColor(graphics::Color::white());
    // A null question still leaves a valid, empty view of height 0; the badge, the answer parts
    // and the player stay null, so callers must test them.
    if (!questionInfo) {
        viewHeight_ = 0;
        return;
    }

    // This has to come before anything reads the options: the rows, the restored choices and the
    // reference letters all go by position in this list. The list is replaced in the shared
    // question object, not in a private copy.
    if (examInfo_ && examInfo_->orderType == ExamInfo::kRandomOrder)
        questionInfo->examQuestionOptionInfos = LumoCommonMethod::randomOptionInfos(questionInfo->examQuestionOptionInfos);

    double y = 0;
    if (questionInfo->type == ExamQuestionInfo::kNone) {
        auto empty = EmptyView();
        view_->addSubview(empty);
        y = empty->frame().height();
    } else {
        // On a screen 375 wide the badge starts at x = 375 - 15 - 50 = 310.
        badgeLabel_ = std::make_shared<kit::Label>(kit::Rect{
            width - kQuestionBadgeRight - kQuestionBadgeWidth, 0, kQuestionBadgeWidth, kQuestionBadgeHeight});
        badgeLabel_->setText(questionInfo->typeName.str());
        badgeLabel_->setFont(graphics::Font::system(12));
        badgeLabel_->setTextColor(graphics::Color::white());
        badgeLabel_->setTextAlignment(kit::TextAlignment::Center);
        badgeLabel_->setBackgroundColor(badgeColorForType(questionInfo->type));
        badgeLabel_->layer().setCornerRadius(3);
        badgeLabel_->setClipsToBounds(true);
        view_->addSubview(badgeLabel_);

        // A fill-in question bypasses the common typesetting, so it gets no separate stem, picture
        // or clip here; the blank view is given the whole question.
        if (questionInfo->type == ExamQuestionInfo::kFillIn) {
            y = kQuestionBodyTop;
            // Stays empty when there is no paper or no cached text. The block runs before the call
            // returns, so capturing the local by reference is sound.
            std::vector<std::string> parts;
            getresultDataWithQuestionInfo(*questionInfo,
                [&parts](const std::vector<std::string>& cached, const std::string&) { parts = cached; });
            // Only the width is prescribed; the height is read back from the view's frame, which
            // is then centred. A frame 365 wide on a 375 screen starts at x = 5.
            blankView_ = LumoExamQuestionBlankView::initWithSize({width - 10, 0}, questionInfo, parts);
            kit::Rect frame = blankView_->frame();
            frame.origin = {(width - frame.width()) / 2, y};
            blankView_->setFrame(frame);
            view_->addSubview(blankView_);
            y += frame.height();
        } else {
            y = createExamTypesettingWithQuestionInfo(questionInfo, myAnswer, kQuestionBodyTop);
        }
    }

    // This comes after the body because the block is placed at the y the body ended on, and
    // because the fields to be filled and locked must already exist.
    if (questionViewType_ != kAnsweringMode) {
        auto analysis = createAnalyseView(questionInfo->desc.str(), referenceAnswerText(*questionInfo));
        kit::Rect frame = analysis->frame();
        frame.origin = {0, y};
        analysis->setFrame(frame);
        view_->addSubview(analysis);
        // The text view exists only for a written question; fill-in fields are locked in
        // showAnalysisAnswer instead.
        if (textView_)
            textView_->setEditable(false);
        showAnalysisAnswer(*questionInfo, myAnswer);
        y += frame.height() + 15;
    }

    // The blank view and the analysis block can leave a fraction in y. The stored height and the
    // frame both take the truncated value, so they agree.
    viewHeight_ = questionTruncated(y);
    kit::Rect frame = view_->frame();
    frame.size.height = viewHeight_;
    view_->setFrame(frame);
}

// Gives the text shown as the reference answer. Choice questions yield one letter entry per
// correct option, taken from its position in the current, possibly shuffled, list, so the letters
// follow the order of the rows. Null options are skipped but still use up a position.
std::string ExamQuestionView::referenceAnswerText(const ExamQuestionInfo& questionInfo) const
{
    switch (questionInfo.type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kMultiple:
    case ExamQuestionInfo::kJudge: {
        std::string letters;
        const auto& options = questionInfo.examQuestionOptionInfos;
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i] && options[i]->isCorrect)
                letters += LumoOptionLetters::letterAtIndex(static_cast<long>(i));
        return letters;
    }
    // The reference holds one answer per blank, joined with the separator; it is split here and
    // handed over with "、" for display.
    case ExamQuestionInfo::kFillIn:
        return LumoCommonMethod::arrangeAnswers(
            foundation::split(questionInfo.refrence.str(), LumoExamContentAnswerInfo::kSeparator), "、");
    case ExamQuestionInfo::kWritten:
        return questionInfo.refrence.str();
    // Other types have no reference text; createAnalyseView then shows its heading alone.
    default:
        return "";
    }
}

// Puts the user's answer into the written or fill-in field, replacing any cached text set during
// the layout. Choice questions return at once, since their marks are made in
// createRadioButtonView.
void ExamQuestionView::showAnalysisAnswer(const ExamQuestionInfo& questionInfo, const Answer& myAnswer)
{
    if (questionInfo.type != ExamQuestionInfo::kWritten && questionInfo.type != ExamQuestionInfo::kFillIn)
        return;
    // The test is whether a text was given, not whether it has content: an empty given answer wins
    // over the question's `result`.
    const std::string text
        = myAnswer && myAnswer->probResult ? *myAnswer->probResult : questionInfo.result.str();
    if (questionInfo.type == ExamQuestionInfo::kWritten) {
        if (textView_)
            textView_->setText(text);
        return;
    }
    if (!blankView_)
        return;
    const auto parts = foundation::split(text, LumoExamContentAnswerInfo::kSeparator);
    blankView_->enumerateTextFieldStorageUseBlock(
        [&parts](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>&) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // With three fields and two parts the third field keeps the text it already has;
                // surplus parts are ignored. Every field is disabled either way.
                if (i < parts.size())
                    fields[i]->setText(parts[i]);
                fields[i]->setEnabled(false);
            }
        });
}

// Lays out the parts from `top` downwards, adding each to `view_` and moving y on. `separatorTop`
// follows the last part above the answer area, so the first line is drawn only after the picture
// or clip has been placed.
int ExamQuestionView::createExamTypesettingWithQuestionInfo(
    const QuestionRef& questionInfo, const Answer& myAnswer, int top)
{
    const double width = questionScreenWidth();
    const graphics::Font stemFont = graphics::Font::system(16);
    const std::string content = questionInfo->content.str();
    // Measured 30 narrower than the label is wide, so the text may wrap into more lines here than
    // in the label. The box then has room to spare, and the label is centred in it.
    const double stemHeight
        = graphics::TextMeasurer::boundingSize(content, stemFont, {width - 60, UILabelResize::kUnboundedHeight}).height;

    // The stem: a white box as high as the text measured at W - 60, the label inside it 15 from
    // either side and centred vertically.
    auto stemBox = std::make_shared<kit::View>(kit::Rect{0, static_cast<double>(top), width, stemHeight});
    stemBox->setBackgroundColor(graphics::Color::white());
    auto stemLabel = std::make_shared<kit::Label>(kit::Rect{15, 0, width - 30, stemHeight});
    stemLabel->setNumberOfLines(0);
    stemLabel->setFont(stemFont);
    stemLabel->setTextColor(graphics::Color::black());
    stemLabel->setTextAlignment(kit::TextAlignment::Left);
    stemLabel->setText(content);
    const double labelHeight = stemLabel->sizeThatFits({width - 30, 0}).height;
    stemLabel->setFrame({15, (stemHeight - labelHeight) / 2, width - 30, labelHeight});
    stemBox->addSubview(stemLabel);
    view_->addSubview(stemBox);
    // With top 23 and a stem 40 high, y becomes 23 + 40 + 30 = 93.
    double y = questionTruncated(top + stemHeight + 30);
    // Below the stem label unless a picture or clip follows.
    double separatorTop = top + stemLabel->frame().maxY() + 10;

    if (questionInfo->examType == ExamQuestionInfo::kPictureMaterial) {
        auto picture
            = std::make_shared<kit::ImageView>(kit::Rect{20, y, width - 40, kQuestionPictureHeight});
        // The question's picture is part of the question: shown whole, never cut to the band.
        picture->setContentMode(kit::ContentMode::ScaleAspectFit);
        // Serves both as the picture handed to the loader and as the final picture when the
        // address is not usable.
        const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
        if (const auto address = ExamMediaAddress::webAddress(questionInfo->url))
            UIImageViewUrlString::setImageWithUrlString(*picture, foundation::Text(*address), placeholder);
        else
            picture->setImage(placeholder);
        UIImageViewClickAction::clickToShow(*picture);
        view_->addSubview(picture);
        separatorTop = picture->frame().maxY() + 10;
        // From y = 93 the picture ends at 228; the separator and the next part then both start at
        // 238.
        y = questionTruncated(y + kQuestionPictureHeight + 10);
    } else if (questionInfo->examType == ExamQuestionInfo::kAudioMaterial) {
        controlView_ = LumoCourseControlView::initWithSize({width - 20, kQuestionAudioHeight});
        controlView_->setFrame({10, y, width - 20, kQuestionAudioHeight});
        controlView_->setIsControlEnable(false);
        controlView_->setVideoDuration(questionInfo->audioTime.doubleValue());
        // Without a usable address no media URL is set, but the control is still shown and still
        // takes up its height.
        if (const auto address = ExamMediaAddress::webAddress(questionInfo->url))
            controlView_->setMediaURLString(*address);
        controlView_->setBackgroundColor(graphics::Color::white());
        view_->addSubview(controlView_);
        separatorTop = controlView_->frame().maxY() + 10;
        y = questionTruncated(y + controlView_->frame().height() + 10);
    }
    view_->addSubview(questionLine(separatorTop, width));

    switch (questionInfo->type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kMultiple:
    case ExamQuestionInfo::kJudge: {
        // The option list comes back filled and marked, so its frame height can be used straight
        // away to move y on.
        radioButtonView_ = createRadioButtonView(questionInfo, myAnswer);
        auto options = radioButtonView_->view();
        kit::Rect frame = options->frame();
        frame.origin = {0, y};
        options->setFrame(frame);
        view_->addSubview(options);
        y = questionTruncated(y + frame.height() + 20);
        break;
    }
    case ExamQuestionInfo::kWritten: {
        // The caption above the field appears only where an answer is being looked at, not while
        // one is being written.
        if (questionViewType_ != kAnsweringMode) {
            auto mine = UILabelResize::initResizeLabelWithText(
                localizedQuestionText("我的回答:"), 100, graphics::Font::system(16), false);
            mine->setFrame({{15, y}, mine->frame().size});
            view_->addSubview(mine);
            y = questionTruncated(y + mine->frame().height() + 10);
        }
        textView_ = std::make_shared<kit::TextView>(kit::Rect{10, y, width - 20, kQuestionFieldHeight});
        textView_->setBackgroundColor(graphics::Color::rgb(245, 251, 255));
        textView_->layer().setBorderWidth(0.5);
        textView_->layer().setBorderColor(graphics::Color::rgb(122, 200, 255));
        textView_->layer().setCornerRadius(5);
        textView_->setFont(graphics::Font::system(15));
        // Needs the object to be owned by a shared_ptr already, which the factories see to before
        // the build.
        textView_->setDelegate(shared_from_this());
        // Restores the cached text as one whole, without splitting it. With no paper or no cached
        // text the block is not called and the field stays as created. In the other modes
        // showAnalysisAnswer overwrites this later.
        getresultDataWithQuestionInfo(*questionInfo,
            [this](const std::vector<std::string>&, const std::string& whole) { textView_->setText(whole); });
        // The text view's own placeholder shows the hint at its top left while it is empty.
        textView_->setPlaceholderColor(graphics::Color::rgb(51, 51, 51));
        textView_->setPlaceholder(localizedQuestionText(kWrittenHint));
        // The hint's label is found by comparing its text, so the placeholder must be set before
        // this search. If no subview matches, `placeholdLabel_` stays null.
        for (const auto& subview : textView_->subviews()) {
            auto label = std::dynamic_pointer_cast<kit::Label>(subview);
            if (label && label->text() == textView_->placeholder())
                placeholdLabel_ = label;
        }
        view_->addSubview(textView_);
        y = questionTruncated(y + kQuestionFieldHeight + 10);
        break;
    }
    // The remaining types have no answer area: only the stem, any media and the two lines are
    // shown.
    default:
        break;
    }
    // The closing line sits exactly at the returned y, so whatever the caller adds next begins at
    // the line.
    view_->addSubview(questionLine(y, width));
    return questionTruncated(y);
}

// Works in a fixed order: settings, then one row per option, then the marks of the mode, then the
// cached choices. Marks address rows by index, so the rows must be added first.
std::shared_ptr<RadioButtonView> ExamQuestionView::createRadioButtonView(
    const QuestionRef& questionInfo, const Answer& myAnswer)
{
    auto radio = std::make_shared<RadioButtonView>();
    radio->setRadioStyle(static_cast<int>(questionInfo->type));
    radio->setRadioSpacing(10);
    radio->setRadioLeft(12);
    radio->setRadioWidth(static_cast<int>(questionScreenWidth()));
    radio->setRadioTop(60);
    radio->setFontSize(15);
    // Rows react to touches only while answering; the other modes are for reading.
    radio->setCanTouch(questionViewType_ == kAnsweringMode);
    radio->setQuestionInfo(questionInfo);
    // The list makes its rows by class name.
    LumoRadioCustomButton::registerClass();

    const auto& options = questionInfo->examQuestionOptionInfos;
    // Null options are passed on as well, so that a row's index stays equal to the option's
    // position in the list. The loop below relies on this.
    for (const auto& option : options)
        radio->addRadioButtonWithInfo(option);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        if (!option)
            continue;
        const long index = static_cast<long>(i);
        if (questionViewType_ == kSelectionMode) {
            if (option->isSelected)
                radio->setRadioSelected(true, index);
        } else if (questionViewType_ == kAnalysisMode) {
            // The given positions are compared with the index in the current list order. Without
            // an answer nothing counts as chosen, and only the correct options are marked.
            const bool chosen = myAnswer
                && std::find(myAnswer->positions.begin(), myAnswer->positions.end(), index) != myAnswer->positions.end();
            // If option 1 is correct and the user chose option 0, row 0 is selected and marked 0
            // (wrong), while row 1 is marked 1 (right) without being selected. An option neither
            // chosen nor correct gets no mark.
            if (chosen) {
                radio->setRadioSelected(true, index);
                radio->setRightOrWrong(option->isCorrect ? 1 : 0, index);
            } else if (option->isCorrect) {
                radio->setRightOrWrong(1, index);
            }
        }
    }
    // Runs in every mode, but does nothing without a paper. It comes after the marks, so the limit
    // check inside sees the rows already selected above.
    restoreCachedOptions(*questionInfo, *radio);
    radio->view();
    return radio;
}

// Selects the rows whose option id occurs in the cached record. Matching by id rather than by
// position keeps the choices right when the options are shuffled anew for each build.
void ExamQuestionView::restoreCachedOptions(const ExamQuestionInfo& questionInfo, RadioButtonView& radio) const
{
    if (!examInfo_)
        return;
    const auto record = LumoExamContentAnswerInfo::clickAnswerParaNumber(questionInfo.id, examInfo_->id);
    if (!record || !record->optionIds)
        return;
    // A limited multiple-choice question never shows more restored choices than its limit.
    const bool limited = questionInfo.type == ExamQuestionInfo::kMultiple
        && questionInfo.limitSelect == ExamQuestionInfo::kLimitedSelection;
    const auto& options = questionInfo.examQuestionOptionInfos;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        // An option without an id cannot be told apart from others, so it is never restored.
        if (!option || option->id.isEmptyValue())
            continue;
        bool cached = false;
        for (const auto& optionId : *record->optionIds)
            cached = cached || foundation::Value(optionId) == option->id;
        if (!cached)
            continue;
        // With a limit of 2 and three cached ids, the first two matches in display order are
        // selected and the loop stops at the third. The count is asked from the list each time, so
        // rows selected earlier use up the limit too. A limit of 0 restores nothing.
        if (limited && static_cast<unsigned long>(radio.selectCount()) >= questionInfo.limitCount)
            break;
        radio.setSelected(true, static_cast<long>(i), option);
    }
}

std::shared_ptr<kit::ImageView> ExamQuestionView::EmptyView() const
{
    const double width = questionScreenWidth();
    auto empty = std::make_shared<kit::ImageView>(kit::Rect{(width - 70) / 2, 50, 70, 102});
    empty->setImage(LumoBundleImage::named(kEmptyImageName));
    return empty;
}

// Builds the block at origin 0,0 with height 0 and sets the height once the contents are measured;
// the caller moves it into place. With an answer 20 high and no rule, the answer spans 21 to 41,
// the explanation's title starts at 56 and its text at 85. Without a description the block ends
// right under the answer.
std::shared_ptr<kit::View> ExamQuestionView::createAnalyseView(const std::string& desc, const std::string& answer) const
{
    const double width = questionScreenWidth();
    auto block = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    block->setBackgroundColor(graphics::Color::clear());
    double y = 21;
    // Only a fill-in question built through the analysis factory gets the thin rule; the answer
    // then starts at 41, 20 below it.
    if (isAnswer_ && questionInfoType_ == ExamQuestionInfo::kFillIn) {
        auto rule = std::make_shared<kit::View>(kit::Rect{0, 21, width, 0.3});
        rule->setBackgroundColor(graphics::Color::rgb(229, 229, 229));
        block->addSubview(rule);
        y = 41;
    }

    const std::string heading = localizedQuestionText("参考答案：");
    auto answerLabel = std::make_shared<kit::Label>(kit::Rect{15, y, width - 30, 0});
    answerLabel->setNumberOfLines(0);
    // An empty answer leaves the heading alone, in regular weight. Otherwise heading and answer
    // share one label, so a long answer wraps under the heading, and two attribute sets colour
    // them apart.
    if (!answer.empty()) {
        const graphics::Font bold = graphics::Font::boldSystem(16);
        graphics::TextAttributes headingLook;
        headingLook.font = bold;
        headingLook.foregroundColor = kQuestionHeadingColor;
        graphics::TextAttributes answerLook;
        answerLook.font = bold;
        answerLook.foregroundColor = kQuestionAnswerGreen;
        graphics::AttributedString text(heading, headingLook);
        text.append(answer, answerLook);
        answerLabel->setFont(bold);
        answerLabel->setAttributedText(text);
    } else {
        answerLabel->setFont(graphics::Font::system(16));
        answerLabel->setText(heading);
    }
    // The label was created with height 0; the fitted size gives it its real frame and decides
    // where the next part starts.
    const kit::Size answerSize = answerLabel->sizeThatFits({width - 30, 0});
    answerLabel->setFrame({15, y, answerSize.width, answerSize.height});
    block->addSubview(answerLabel);
    y += answerSize.height;

    if (!desc.empty()) {
        y += 15;
        auto title = std::make_shared<kit::Label>(kit::Rect{15, y, 200, 16});
        title->setText(localizedQuestionText("题目解析："));
        title->setFont(graphics::Font::boldSystem(16));
        title->setTextColor(kQuestionHeadingColor);
        title->setTextAlignment(kit::TextAlignment::Left);
        block->addSubview(title);
        // The title's height of 16 plus a gap of 13.
        y += 16 + 13;
        auto explanation = UILabelResize::initResizeLabelWithText(
            desc, static_cast<int>(width - 30), graphics::Font::system(12), false);
        explanation->setTextColor(kQuestionExplanationColor);
        explanation->setFrame({{15, y}, explanation->frame().size});
        block->addSubview(explanation);
        y += explanation->frame().height() + 15;
    }
    block->setFrame({0, 0, width, y});
    return block;
}

std::vector<LumoExamContentAnswerInfo> ExamQuestionView::resultArray() const
{
    if (!examInfo_)
        return {};
    return LumoExamContentAnswerInfo::answersOfPaper(examInfo_->id);
}

// The block is called before this returns and at most once, so callers may capture locals by
// reference. When it is not called, the caller's starting value stands, such as an empty list of
// parts.
void ExamQuestionView::getresultDataWithQuestionInfo(const ExamQuestionInfo& questionInfo, const ResultBlock& block) const
{
    if (!examInfo_ || !block)
        return;
    const auto record = LumoExamContentAnswerInfo::clickAnswerParaNumber(questionInfo.id, examInfo_->id);
    if (!record || record->probResult.empty())
        return;
    const std::string whole = record->probResult.str();
    block(foundation::split(whole, LumoExamContentAnswerInfo::kSeparator), whole);
}

// The written field's callbacks also come through here, so the delegate receives them in the same
// form: a view and its tag. The delegate is held weakly; once it is gone the event is dropped.
void ExamQuestionView::didBeginEditingTextField(kit::View& textField, long tag)
{
    if (auto target = delegate())
        target->didBeginEditingTextField(textField, tag);
}

void ExamQuestionView::didEndEditingTextField(kit::View& textField, long tag)
{
    if (auto target = delegate())
        target->didEndEditingTextField(textField, tag);
}

bool ExamQuestionView::shouldChangeTextField(
    kit::View& textField, graphics::Range range, const std::string& string, long tag)
{
    auto target = delegate();
    // Without a delegate the edit is allowed, so the field stays usable when nobody is listening.
    return target ? target->shouldChangeTextField(textField, range, string, tag) : true;
}

void ExamQuestionView::textViewDidBeginEditing(kit::TextView& textView)
{
    didBeginEditingTextField(textView, textView.tag());
}

void ExamQuestionView::textViewDidEndEditing(kit::TextView& textView)
{
    didEndEditingTextField(textView, textView.tag());
}

// Takes the same path as the other fields, so the delegate's verdict, or the default of true, also
// governs the written answer.
bool ExamQuestionView::textViewShouldChangeText(kit::TextView& textView, graphics::Range range, const std::string& text)
{
    return shouldChangeTextField(textView, range, text, textView.tag());
}

