// The answer side of the level play screen: checking and collecting the answers of the page
// shown, scoring them, keeping them in the content's answer table, submitting each question
// section and saving the level's running result, and ending the level on the result page.
#include "adventure/level/LumoAdvantureQuestionViewController.h"

#include "adventure/LumoSharedRequestForAdvanture.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/play/LumoAdvantureContentExamCell.h"
#include "adventure/records/LumoAdvantureBlankAnswerRule.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"
#include "app/common/LumoCommonMethod.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"
#include "ui/data/LumoSandglass.h"

#include "api/LumoSharedRequestForExam.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <cmath>
#include <utility>

namespace {

void lumoAnswersToast(const char* message)
{
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(message));
}

// The separator goes between parts only, and empty parts keep their place: "a", "" and "c" give a,
// two separators, c. An empty list gives an empty string.
std::string lumoAnswersJoin(const std::vector<std::string>& parts)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += ExamQuestionInfo::kAnswerSeparator;
        joined += parts[i];
    }
    return joined;
}

// Anything but an array gives an empty list, so a missing answer reads as nothing chosen.
std::vector<foundation::Number> lumoAnswersNumbers(const foundation::Json& list)
{
    std::vector<foundation::Number> numbers;
    if (list.is_array())
        for (const auto& entry : list)
            numbers.push_back(foundation::Number::fromJson(entry));
    return numbers;
}

std::vector<foundation::Value> lumoAnswersValues(const foundation::Json& list)
{
    std::vector<foundation::Value> values;
    if (list.is_array())
        for (const auto& entry : list)
            values.push_back(foundation::Value::fromJson(entry));
    return values;
}

// The two types are compared by their text. A missing id on either side never matches, not even
// another missing one.
bool lumoAnswersSameId(const foundation::Value& a, const foundation::Number& b)
{
    return !a.isEmptyValue() && b.hasValue() && a.stringValue() == b.stringValue();
}

// A question section that has questions to submit.
bool lumoAnswersSubmittable(const LumoAdvantureContentSectionInfo& section)
{
    return LumoAdvantureContentInfo::isQuestionContent(section.contentType) && !section.rowInfos.empty();
}

} // namespace

// --- Checking -----------------------------------------------------------------------------------

bool LumoAdvantureQuestionViewController::parseExamAnswers()
{
    // Each question section gets four parallel lists, where entry k of each belongs to question k,
    // and a new record that replaces the old one. A choice question without a valid selection
    // returns false at once: this section and the later ones keep their old records, while earlier
    // ones already have new ones. A bad text answer only cuts its section short and the result is
    // still true; isFinishedAllQuestions finds the gap by counting.
    for (const auto& section : currentSectionInfos()) {
        if (!LumoAdvantureContentInfo::isQuestionContent(section->contentType))
            continue;
        foundation::Json problemIds = foundation::Json::array();
        foundation::Json optionIds = foundation::Json::array();
        foundation::Json problemResults = foundation::Json::array();
        foundation::Json corrects = foundation::Json::array();
        for (std::size_t k = 0; k < section->rowInfos.size(); ++k) {
            auto entry = std::dynamic_pointer_cast<ExamPaperQuestionInfo>(section->rowInfos[k]);
            const auto& cell = k < section->examCells.size() ? section->examCells[k] : nullptr;
            // Rows and cells are paired by index. Stopping at the first row without a question or
            // cell, instead of skipping it, keeps the lists a gapless run from row 0, which
            // scoreSection relies on when it reads them by row index.
            if (!entry || !entry->examQuestionInfo || !cell)
                break;
            const auto& question = *entry->examQuestionInfo;
            std::vector<long> selected;
            if (const auto& radios = cell->radioButtonView())
                selected = radios->getCheckRadios();
            std::string text;
            bool sectionFailed = false;
            switch (question.type) {
            case ExamQuestionInfo::kSingle:
            case ExamQuestionInfo::kMultiple:
            case ExamQuestionInfo::kJudge:
                if (selected.empty()) {
                    lumoAnswersToast(kChooseOptionMessage);
                    return false;
                }
                if (question.type == ExamQuestionInfo::kMultiple && selected.size() < 2) {
                    lumoAnswersToast(kTwoOptionsMessage);
                    return false;
                }
                break;
            case ExamQuestionInfo::kWritten:
            case ExamQuestionInfo::kSubjective:
                // A cell without a text view counts as an empty answer. The length is measured in
                // UTF-16 units, so a character above U+FFFF counts as two, and a text of exactly
                // kMaxAnswerLength passes.
                text = cell->TextView() ? cell->TextView()->text() : std::string();
                if (text.empty()) {
                    lumoAnswersToast(kEmptyAnswerMessage);
                    sectionFailed = true;
                } else if (foundation::utf16Length(text) > kMaxAnswerLength) {
                    lumoAnswersToast(kTooLongMessage);
                    sectionFailed = true;
                }
                break;
            case ExamQuestionInfo::kFillIn: {
                std::vector<std::string> blanks;
                if (const auto& blankView = cell->blankView())
                    blankView->enumerateTextFieldStorageUseBlock(
                        [&blanks](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const auto&) {
                            for (const auto& field : fields)
                                blanks.push_back(field->text());
                        });
                text = lumoAnswersJoin(blanks);
                // One filled blank is enough to pass. all_of is true for an empty list, so a cell
                // without a blank view or fields counts as unanswered.
                if (std::all_of(blanks.begin(), blanks.end(), [](const std::string& blank) { return blank.empty(); })) {
                    lumoAnswersToast(kEmptyAnswerMessage);
                    sectionFailed = true;
                }
                break;
            }
            default:
                break;
            }
            // A break inside the switch leaves only the switch, so the flag carries the failure
            // out to the question loop. The failed question adds nothing to the lists.
            if (sectionFailed)
                break;
            foundation::Json ids = foundation::Json::array();
            foundation::Json rights = foundation::Json::array();
            // Turns checked positions into option ids, with the right or wrong mark of each at the
            // same index. With options 11, 12 and 13, of which 13 is right, positions 0 and 2 give
            // ids [11, 13] and marks [false, true]. Positions outside the options are left out of
            // both lists.
            for (const long position : selected) {
                if (position < 0 || std::size_t(position) >= question.examQuestionOptionInfos.size())
                    continue;
                const auto& option = question.examQuestionOptionInfos[std::size_t(position)];
                ids.push_back(option->id.toJson());
                rights.push_back(option->isCorrect);
            }
            // The four lists grow together and only after every check, so the size of problemIds
            // is the number of questions answered properly.
            problemIds.push_back(question.id.toJson());
            optionIds.push_back(ids);
            corrects.push_back(rights);
            problemResults.push_back(text);
        }
        // The chosen ids are stored under both option lists; scoreSection reads the results one.
        // After a text failure the record is still stored, holding just the questions before the
        // failed one.
        auto record = std::make_shared<LumoAdvantureContentExamAnswerInfo>();
        record->setProblemIds(foundation::JsonList(problemIds));
        record->setUserOptionIds(optionIds);
        record->setUserOptionResults(optionIds);
        record->setProblemResults(foundation::JsonList(problemResults));
        record->setIsCorrectResults(corrects);
        section->examAnswerInfo = std::move(record);
    }
    return true;
}

bool LumoAdvantureQuestionViewController::isFinishedAllQuestions()
{
    // This is more than a test: it collects the answers again, renews the sections' records and
    // may show a message.
    if (!parseExamAnswers())
        return false;
    for (const auto& section : currentSectionInfos()) {
        if (section->contentType == LumoAdvantureContentInfo::kCourse)
            continue;
        // Compares answers collected with cells shown. With three cells and an empty text in the
        // second, only one answer was stored, and 1 against 3 means unfinished.
        const std::size_t answered = section->examAnswerInfo ? section->examAnswerInfo->problemIds.size() : 0;
        if (answered != section->examCells.size())
            return false;
    }
    return true;
}

bool LumoAdvantureQuestionViewController::hasExamQuestions() const
{
    for (const auto& section : currentSectionInfos())
        if (LumoAdvantureContentInfo::isQuestionContent(section->contentType))
            return true;
    return false;
}

// --- Scoring ------------------------------------------------------------------------------------

int LumoAdvantureQuestionViewController::correctCountOf(
    const ExamQuestionInfo& question, const std::vector<foundation::Number>& selectedIds, const std::string& textAnswer)
{
    // Returns the number of hits, each worth the question's full points in scoreSection. Single
    // and judge questions count every right option that was chosen; multiple choice and fill-in
    // give 1 or 0. Written and subjective answers fall to the default and give 0.
    const auto chosen = [&selectedIds](const foundation::Value& id) {
        return std::any_of(selectedIds.begin(), selectedIds.end(),
            [&id](const foundation::Number& selected) { return lumoAnswersSameId(id, selected); });
    };
    switch (question.type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kJudge: {
        int count = 0;
        for (const auto& option : question.examQuestionOptionInfos)
            if (option->isCorrect && chosen(option->id))
                ++count;
        return count;
    }
    case ExamQuestionInfo::kMultiple: {
        // The chosen ids in option order against the right ids in option order.
        std::vector<std::string> chosenInOrder;
        std::vector<std::string> right;
        for (const auto& option : question.examQuestionOptionInfos) {
            if (chosen(option->id))
                chosenInOrder.push_back(option->id.stringValue());
            if (option->isCorrect)
                right.push_back(option->id.stringValue());
        }
        // All or nothing, whatever order the options were tapped in. With 11 and 13 right, the
        // selection 13, 11 gives 1 and 11 alone gives 0. The size test also rejects 11, 13, 99,
        // where the id that is no option of this question would otherwise go unnoticed.
        return chosenInOrder.size() == selectedIds.size() && chosenInOrder == right ? 1 : 0;
    }
    case ExamQuestionInfo::kFillIn:
        return LumoAdvantureBlankAnswerRule::isCorrect(textAnswer, question.refrence.str(), question.blinkType) ? 1 : 0;
    default:
        return 0;
    }
}

// Scales the points earned to the content's total, whose fraction is cut off first: 6 of 8 points
// with a total of 100.7 gives 75. The zero test also prevents a division by zero. In the default
// rounding mode halves go to the even number, so 1 of 8 with a total of 100 is 12.5 and gives 12.
long LumoAdvantureQuestionViewController::localScoreOf(double currentScore, double totalScore, double contentTotalScore)
{
    if (currentScore == 0 || totalScore == 0)
        return 0;
    const float scaled = float(currentScore / totalScore * std::trunc(contentTotalScore));
    return long(std::nearbyint(scaled));
}

// Clears the running sums only. Finished scores live on in submissions_, so this may run after
// scoring or after a failed request without losing them.
void LumoAdvantureQuestionViewController::cleanDataAtLast()
{
    currentScore_ = 0;
    localTotalScore_ = 0;
    currCorrectNum_ = 0;
    totalScore_ = 0;
}

LumoAdvantureQuestionViewController::SectionSubmission LumoAdvantureQuestionViewController::scoreSection(
    const LumoAdvantureContentInfo& content, const LumoAdvantureContentSectionInfo& section, std::size_t sectionIndex,
    std::int64_t now)
{
    // Each section is scored on its own, so its save carries its own score.
    cleanDataAtLast();
    SectionSubmission submission;
    submission.section = sectionIndex;
    // The difference is divided by 1000 and rounded up, so 12300 becomes 13. A section whose start
    // was never set reports 0. The time is the whole section's, and every question in it carries
    // the same value.
    const float elapsed = float(double(now - section.startTimestamp) / 1000.0);
    const long long usedTime = section.startTimestamp > 0 ? (long long)std::ceil(elapsed) : 0;
    const auto& answerInfo = section.examAnswerInfo;
    for (std::size_t k = 0; k < section.rowInfos.size(); ++k) {
        auto entry = std::dynamic_pointer_cast<ExamPaperQuestionInfo>(section.rowInfos[k]);
        if (!entry || !entry->examQuestionInfo)
            continue;
        const auto& question = *entry->examQuestionInfo;
        const double score = float(question.score.doubleValue());
        // Every question's points enter the total, answered or not, because localScoreOf needs the
        // full sum as its divisor.
        totalScore_ += score;
        foundation::Json selected = foundation::Json::array();
        foundation::Json rights = foundation::Json::array();
        std::string text;
        if (answerInfo) {
            selected = LumoAdvantureContentExamAnswerInfo::innerList(
                answerInfo->userOptionResults, k, LumoAdvantureContentExamAnswerInfo::kOptionResultsKey);
            rights = LumoAdvantureContentExamAnswerInfo::innerList(
                answerInfo->isCorrectResults, k, LumoAdvantureContentExamAnswerInfo::kOptionIsCorrectsKey);
            text = foundation::JsonReader(answerInfo->problemResults.json()).at(k).stringValue();
        }
        const auto selectedIds = lumoAnswersNumbers(selected);
        // Two hits on a 5-point question add 10 points and raise the correct count by 2.
        for (int hit = correctCountOf(question, selectedIds, text); hit > 0; --hit) {
            currentScore_ += score;
            ++currCorrectNum_;
        }

        LumoExamContentAnswerInfo record;
        record.usedTime = foundation::Number(usedTime);
        record.examResultId = entry->examResultId.numberValue();
        record.questionTypeId = int(question.type);
        record.optionResults = selectedIds;
        record.optionIds = selectedIds;
        record.userAnswer = lumoAnswersValues(selected);
        // The typed text of both text types is sent, and the blanks of a fill-in question.
        const bool sendsText = question.type == ExamQuestionInfo::kWritten
            || question.type == ExamQuestionInfo::kSubjective || question.type == ExamQuestionInfo::kFillIn;
        record.probResult = foundation::Text(sendsText ? text : std::string());
        record.groupId = entry->groupId.numberValue();
        record.probId = foundation::Text(question.id.stringValue());
        record.isCorrects = lumoAnswersValues(rights);
        submission.answers.push_back(record.circlesDictionary());
        // One row per question: updated when there, else added.
        LumoExamContentAnswerInfo::storeAnswer(record, foundation::Value(content.contentId));
        // Overwritten by each question, so the submission goes out with the type and exam result
        // id of the section's last question.
        submission.operType = record.questionTypeId;
        submission.examResultId = entry->examResultId;
    }
    const std::size_t page = std::size_t(currentPageIndex_);
    // A page beyond the list reads as a total of 0 and takes the same path as a package. With 6 of
    // 8 points, a total of 50 gives 37.5, rounded to 38; a total of 0 keeps the 6.
    const double contentTotal = page < ratioTotalScores_.size() ? ratioTotalScores_[page] : 0.0;
    if (currentScore_ != 0) {
        // A package has no paper total of its own: its section keeps the points it earned.
        localTotalScore_ = contentTotal > 0 ? localScoreOf(currentScore_, totalScore_, contentTotal)
                                            : long(std::nearbyint(float(currentScore_)));
    }
    submission.score = localTotalScore_;
    submission.correctNum = currCorrectNum_;
    return submission;
}

// --- Submitting ---------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::submitAnswerIsSilence(bool silence, bool over, unsigned long operationTag)
{
    if (operationTag == kBack) {
        // What was kept for the page left and for the page returned to is dropped: both are
        // submitted again when the user moves forward.
        cleanDataAtLast();
        submissions_.clear();
        // No page has index -1, so replies still on their way for the page left fail their page
        // check and change nothing.
        submittingPage_ = -1;
        refreshTableView(kBack);
        // Runs after the refresh because it compares with the current index. At index 2 after
        // stepping back from 3, the answers of pages 2 and 3 go and those of 0 and 1 stay.
        std::erase_if(examAnswerInfos_, [this](const PageAnswers& entry) { return entry.page >= currentPageIndex_; });
        return;
    }
    if (operationTag != kForward)
        return;

    const long page = currentPageIndex_;
    const auto sections = currentSectionInfos();
    const bool hasQuestions = std::any_of(
        sections.begin(), sections.end(), [](const auto& section) { return lumoAnswersSubmittable(*section); });
    if (!hasQuestions) {
        // Nothing to send (a section without questions sends no submission).
        if (over)
            jumpToResultPage();
        refreshTableView(kForward);
        return;
    }
    const std::size_t contentIndex = std::size_t(page);
    const auto content = contentIndex < contentInfos_.size() ? contentInfos_[contentIndex] : nullptr;
    if (!content)
        return;

    // The list outlives a failed attempt on the same page: its submitted and saved marks tell the
    // next tap what is left to do. A different page starts with an empty list.
    if (submittingPage_ != page) {
        submissions_.clear();
        submittingPage_ = page;
    }
    submittingOver_ = over;
    const auto now = LumoSandglass::timestamp();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!lumoAnswersSubmittable(*sections[i]))
            continue;
        auto found = std::find_if(
            submissions_.begin(), submissions_.end(), [i](const SectionSubmission& entry) { return entry.section == i; });
        // The exam service already holds these answers, so the entry keeps the score that belongs
        // to them and only its save may still be due.
        if (found != submissions_.end() && found->submitted)
            continue;
        // Not yet accepted by the exam service: scored again from the answers just collected.
        auto scored = scoreSection(*content, *sections[i], i, now);
        // The iterator is still valid here, since scoreSection does not touch submissions_.
        // push_back may invalidate it, which is why each section looks it up anew.
        if (found != submissions_.end())
            *found = std::move(scored);
        else
            submissions_.push_back(std::move(scored));
    }
    cleanDataAtLast();

    submitting_ = true;
    if (!silence)
        showOverlay();
    // Counts sections, not requests: an exam and the save that follows it are one. The count is
    // complete before the first request starts, so an early reply cannot bring it to zero while
    // others are still to be sent.
    outstanding_ = 0;
    for (std::size_t index = 0; index < submissions_.size(); ++index)
        if (!submissions_[index].saved)
            ++outstanding_;
    for (std::size_t index = 0; index < submissions_.size(); ++index) {
        const auto& submission = submissions_[index];
        if (submission.saved)
            continue;
        if (submission.submitted)
            sendSave(page, index);
        else
            sendExam(page, index);
    }
    // With nothing sent no reply will come, and without this call the overlay would stay up.
    if (outstanding_ == 0)
        submissionAnswered();
}

// First of two steps for a section; the save follows from the success handler. The index is the
// place in submissions_, not the section number: if section 0 is a course, section 1 has index 0.
// The handlers hold the screen weakly, so a pending request does not keep it alive.
void LumoAdvantureQuestionViewController::sendExam(long page, std::size_t index)
{
    const auto& submission = submissions_[index];
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    keep(LumoSharedRequestForExam::PostSubmitExamWithOperType(submission.operType,
        foundation::Value::fromJson(submission.answers), submission.examResultId,
        foundation::bindWeak(weak,
            [this, page, index](const foundation::Json& reply) {
                if (submittingPage_ != page || index >= submissions_.size())
                    return;
                // A reply that arrived can still be a refusal. The section then counts as answered
                // but stays unsubmitted, so the next tap scores and sends it again.
                if (!foundation::JsonReader(reply)["flag"].boolValue()) {
                    // Not accepted: the page stays as it is.
                    cleanDataAtLast();
                    --outstanding_;
                    submissionAnswered();
                    return;
                }
                auto& accepted = submissions_[index];
                // Set before the save goes out. If the save fails, the next tap goes straight to
                // it, so the exam is not submitted twice and its answers are not added to
                // examAnswerInfos_ a second time.
                accepted.submitted = true;
                const auto content = contentInfos_[std::size_t(page)];
                // The result page pairs these lists with the question contents, one each.
                if (content && LumoAdvantureContentInfo::isQuestionContent(content->contentType))
                    examAnswerInfos_.push_back({page, accepted.answers});
                // The outstanding count is left alone here; the save's own reply lowers it.
                sendSave(page, index);
            }),
        // The network core has shown its message.
        foundation::bindWeak(weak, [this, page](const net::Error&, bool) {
            if (submittingPage_ != page)
                return;
            cleanDataAtLast();
            --outstanding_;
            submissionAnswered();
        })));
}

void LumoAdvantureQuestionViewController::sendSave(long page, std::size_t index)
{
    const auto& submission = submissions_[index];
    // The page passed the range check in submitAnswerIsSilence before any request was sent.
    const auto content = contentInfos_[std::size_t(page)];
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    keep(LumoSharedRequestForAdvanture::PostSaveQuestResultByExamResultId(submission.examResultId, stageId_,
        content ? foundation::Value(content->contentInstanceId) : foundation::Value(), submission.score,
        submission.correctNum,
        foundation::bindWeak(weak,
            [this, page, index](const foundation::Json&) {
                if (submittingPage_ != page || index >= submissions_.size())
                    return;
                submissions_[index].saved = true;
                --outstanding_;
                submissionAnswered();
            }),
        foundation::bindWeak(weak, [this, page](const net::Error&, bool) {
            if (submittingPage_ != page)
                return;
            // The entry stays submitted but not saved, so a repeat sends only this save.
            cleanDataAtLast();
            --outstanding_;
            submissionAnswered();
        })));
}

void LumoAdvantureQuestionViewController::submissionAnswered()
{
    // Every reply ends here, good or bad, but only the last one goes on, so the page moves once
    // and only after all sections are answered.
    if (outstanding_ > 0)
        return;
    submitting_ = false;
    cleanDataAtLast();
    hideOverlay();
    const bool allSaved = std::all_of(
        submissions_.begin(), submissions_.end(), [](const SectionSubmission& entry) { return entry.saved; });
    if (!allSaved)
        return; // The page stays; the next tap repeats only what failed.
    // Cleared before moving on, so the next page cannot meet the marks of this one.
    submissions_.clear();
    submittingPage_ = -1;
    if (submittingOver_)
        jumpToResultPage();
    refreshTableView(kForward);
}

void LumoAdvantureQuestionViewController::showOverlay()
{
    // Removes an earlier overlay first, so there is one at most. The navigation controller's view
    // is preferred as host, with the screen's own view as the fallback.
    hideOverlay();
    auto* navigation = navigationController();
    const auto& host = navigation ? navigation->view() : view();
    if (!host)
        return;
    overlay_ = kit::ProgressHUD::showAddedTo(*host, true);
    overlay_->setLabelText(LumoLocalizedString::localized(kSubmittingText));
    overlay_->setRemoveFromSuperViewOnHide(true);
}

void LumoAdvantureQuestionViewController::hideOverlay()
{
    // The member is emptied before hiding, so a second call finds nothing and does nothing.
    if (const auto overlay = std::exchange(overlay_, nullptr))
        overlay->hide(true);
}

// --- Ending -------------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::jumpToResultPage()
{
    ended_ = true;
    // Posted for a level outside an activity or in one of the kOriginActivity type; other
    // activities end without it.
    if (!activityCompleteInfo || activityCompleteInfo->interfaceTargetype == LumoActivityCodes::kOriginActivity)
        foundation::NotificationCenter::defaultCenter().post(LumoAdvantureViewController::NotificationRefreshAdvanture);
    // Drops the tables that scoreSection filled under the same content ids. The result page does
    // not need them: it gets the answers through userSelectAnswers below.
    for (const auto& content : contentInfos_)
        if (content && LumoAdvantureContentInfo::isQuestionContent(content->contentType))
            LumoExamContentAnswerInfo::dropAnswerTable(foundation::Value(content->contentId));
    timeRecord_.stopRecordCourseForIncTime();

    LumoAdvantureLevelOpener::Level level;
    level.advantureId = advantureId_;
    level.stageId = stageId_;
    if (startInfo_) {
        level.advantureInstanceId = foundation::Value(startInfo_->advantureInstanceId);
        level.stageInstanceId = foundation::Value(startInfo_->stageInstanceId);
    }
    level.activityCompleteInfo = activityCompleteInfo;
    // Null contents are left out, so the result screen can use each entry without a test.
    for (const auto& content : contentInfos_)
        if (content)
            level.totalContentInfos.push_back(content);
    level.userSelectAnswers = examAnswerInfos();
    auto result = LumoAdvantureLevelOpener::resultScreen(level);
    // Without a result screen or a navigation controller the user stays here, with the level
    // already marked as ended.
    if (auto* navigation = navigationController(); result && navigation)
        navigation->pushViewController(result, true);
}
