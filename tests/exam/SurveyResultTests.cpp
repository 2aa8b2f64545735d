// The survey result: the questions of the arrangement with their result cards, the participant
// header from the exam results, the empty and failed loads, one clip playing at a time, the way
// back, the lottery entry, and the card without its question text.
#include "exam/results/LumoSurveyResultHeaderView.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/exam/questions/SurveyResultCell.h"

#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "app/config/LumoThemeConfig.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/views/LumoProgressView.h"

#include "platform/graphics/Font.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/text/TextView.h"
#include "tests/exam/AnswerScreenTest.h"
#include "tests/support/fakeservice/AnswerGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kit::testing;

namespace {

using foundation::Json;

// The screen asks this path first and the participants path after it, and an empty answer here
// ends the chain. Several tests rely on this by expecting no participants request.
constexpr const char* kQuestionsPath = "/exam/findLatestQuestionsByActivityId";
constexpr const char* kParticipantsPath = "/exam/findExamResultVos";
constexpr const char* kAwardPath = "/awardActivityManage/getAwardOfObject";
// Passed in as a number, while the requests carry it as text; the tests therefore compare with its
// string form.
constexpr long long kArrangementId = 315;

// `percent` is fixed at 0.9, a value that no test gives as absPercent, so a card that read the
// wrong one of the two fields would show a wrong share.
Json resultOption(long long id, int type, double absPercent, int count, Json extra = Json::object())
{
    Json option{{"id", id}, {"type", type}, {"content", "选项" + std::to_string(id)}, {"absPercent", absPercent},
        {"answerCount", count}, {"percent", 0.9}};
    // The extra fields are written last, so they can replace a default as well as add a field such
    // as `remark` or `result`.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        option[it.key()] = it.value();
    return option;
}

// A single choice with text options of 25 %, 50 % and 5 %.
Json choiceQuestion(long long id)
{
    // Option ids are the question id times ten plus the position, so question 6 has 61, 62 and 63.
    // The option texts contain these ids and so differ between questions.
    return answertest::question(id, 1, 0,
        Json::array({resultOption(id * 10 + 1, 0, 0.25, 5), resultOption(id * 10 + 2, 1, 0.5, 10),
            resultOption(id * 10 + 3, 0, 0.05, 1)}));
}

// The audioTime of 30 is what the card later reports as the duration, so no clip has to be opened
// to learn it.
Json audioQuestion(long long id)
{
    return answertest::question(id, 1, 0, Json::array({resultOption(id * 10 + 1, 0, 1, 2)}),
        Json{{"quesType", 5}, {"url", "http://127.0.0.1:9/clip" + std::to_string(id) + ".mp3"}, {"audioTime", 30}});
}

// Wraps each question in a paper entry, the form in which the screen expects them. An empty array
// gives a successful answer with an empty result, which differs from a failed request.
Json questionsAnswer(const Json& questions)
{
    Json entries = Json::array();
    for (const Json& q : questions)
        entries.push_back(answertest::entry(q));
    return Json{{"flag", true}, {"result", entries}};
}

// A test registers its answers first and then calls openResult, because the screen starts its
// requests as soon as it is shown.
class SurveyResultTest : public answertest::AnswerScreenTest {
protected:
    void SetUp() override
    {
        AnswerScreenTest::SetUp();
        // Every picture gets a colour of its own, so showsPicture can tell the track from the
        // filled part or the placeholder.
        usePictures({{"person-flat", graphics::Color::rgb(1, 0, 0)},
            {SurveyResultCell::kTrackImageName, graphics::Color::rgb(2, 0, 0)},
            {SurveyResultCell::kFilledImageName, graphics::Color::rgb(3, 0, 0)},
            {"image_placeholder", graphics::Color::rgb(4, 0, 0)}});
    }

    void serveQuestions(const Json& questions)
    {
        service.on("GET", kQuestionsPath, testsupport::Reply::json(questionsAnswer(questions)));
    }

    // Kept apart from the questions so that a test can leave this answer out, empty it or let it
    // fail while the questions still load.
    void serveParticipants(const Json& results)
    {
        service.on("GET", kParticipantsPath, testsupport::Reply::json(Json{{"flag", true}, {"result", results}}));
    }

    // The screen pushed above a plain root; `loads` waits for both answers to be handled.
    std::shared_ptr<SurveyResultViewController> openResult(
        foundation::Value activityId, unsigned long type = ExamInfo::kSurvey, bool waitForHeader = true)
    {
        // A stack that a test has already presented is kept, which lets the back test put further
        // screens underneath.
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>());
        auto screen = std::make_shared<SurveyResultViewController>();
        // All of these are set before the push, since showing the screen starts the loading that
        // reads them.
        screen->examInfo = paper(type);
        screen->activityId = std::move(activityId);
        screen->lumoExamBackTypeTag = 0;
        screen->activityManagerItemInfo = activity_;
        navigation_->pushViewController(screen, false);
        settle();
        // The header appears once the participants are handled, and they are asked for after the
        // questions, so its presence marks both loads as done. Tests in which no header can come
        // pass false, or they would wait out the limit and fail.
        if (waitForHeader) {
            EXPECT_TRUE(runUntil([&] { return screen->tableView()->tableHeaderView() != nullptr; }, 10)) << "no header";
            settle();
        }
        return screen;
    }

    // The reference points into a card owned by the screen, so it must not outlive the screen. A
    // row out of range throws instead of reading past the end.
    static SurveyResultCell& card(const SurveyResultViewController& screen, std::size_t row)
    {
        return *screen.sectionInfos().at(row);
    }

    // Null unless a test sets it before openResult, which copies the pointer into the screen. With
    // null the screen makes no lottery request.
    std::shared_ptr<LumoActivityManagerItemInfo> activity_;
};

TEST_F(SurveyResultTest, LoadsTheQuestionsThenTheParticipantsIntoNumberedCardsUnderAHeader)
{
    serveQuestions(Json::array({choiceQuestion(1), choiceQuestion(2)}));
    // Two results with different counts show which one is used: the header must say 12, from the
    // first entry, and neither 99 nor the sum of 111.
    serveParticipants(Json::array({Json{{"id", 1}, {"finishedUserCount", 12}}, Json{{"finishedUserCount", 99}}}));
    auto screen = openResult(foundation::Value(kArrangementId));

    EXPECT_EQ(screen->title(), "调研结果");
    const auto questions = service.requests(kQuestionsPath);
    ASSERT_EQ(questions.size(), 1U);
    EXPECT_EQ(questions[0].method, "GET");
    EXPECT_EQ(questions[0].param("activityId"), std::to_string(kArrangementId));
    const auto participants = service.requests(kParticipantsPath);
    ASSERT_EQ(participants.size(), 1U);
    EXPECT_EQ(participants[0].param("id"), std::to_string(kArrangementId));
    EXPECT_EQ(participants[0].param("type"), "1");
    EXPECT_EQ(participants[0].param("state"), "2");

    ASSERT_EQ(screen->paperQustionInfos().size(), 2U);
    ASSERT_EQ(screen->sectionInfos().size(), 2U);
    EXPECT_EQ(card(*screen, 0).label()->text(), "1、题目1");
    EXPECT_EQ(card(*screen, 1).label()->text(), "2、题目2");
    // The number is written into the record's content too, not just into the label, so other
    // readers of the record see "2、" in front of the text.
    EXPECT_EQ(screen->paperQustionInfos()[1]->examQuestionInfo->content.str(), "2、题目2");
    auto& table = *screen->tableView();
    EXPECT_EQ(table.numberOfRows(0), 2);
    // The table asks the card for its height, so a change to the card's layout carries over to the
    // row without a second calculation.
    EXPECT_DOUBLE_EQ(table.rectForRow({0, 1}).height(), card(*screen, 1).cellHeight());

    auto header = std::dynamic_pointer_cast<LumoSurveyResultHeaderView>(table.tableHeaderView());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), (kit::Rect{0, 0, table.frame().width(), SurveyResultViewController::kHeaderHeight}));
    EXPECT_EQ(header->titleLabel()->text(), "共有12人参与本次调研");
    EXPECT_TRUE(showsPicture(header->titleImageView()->image(), "person-flat"));
}

TEST_F(SurveyResultTest, OptionRowsShowShareVotesAndPercentByOptionType)
{
    // The options cover types 0 to 3: two kinds that show their text, one that shows the picture
    // from `remark`, and one that shows nothing but its letter.
    const Json question = answertest::question(7, 1, 0,
        Json::array({resultOption(71, 0, 0.25, 5), resultOption(72, 1, 0.5, 10), resultOption(73, 0, 0.05, 1),
            resultOption(74, 2, 0.125, 2, Json{{"remark", "/upload/a.png"}}), resultOption(75, 3, 0, 0)}));
    const auto info = ExamQuestionInfo::initWithDictionary(question);
    // The card is built straight from the record, so this test needs neither a screen nor the
    // service.
    const auto cell = SurveyResultCell::initWithExamQuestionInfo(info);
    const auto& rows = cell->optionRows();
    ASSERT_EQ(rows.size(), 5U);

    struct Case {
        const char* letter;
        const char* content; // nullptr: no text
        bool picture;
        const char* votes;
        const char* percent;
        double progress;
    };
    const std::vector<Case> cases{{"A", " 选项71", false, "5票", "25.0%", 0.25},
        {"B", " 选项72", false, "10票", "50.0%", 0.5}, {"C", " 选项73", false, "1票", "5.0%", 0.05},
        {"D", nullptr, true, "2票", "12.5%", 0.125}, {"E", nullptr, false, "0票", "0.0%", 0}};
    const double width = 375;
    // The start of the first row is read from the card; from there on each row's place is worked
    // out from the rows before it.
    double top = cell->optionRows().front().view->frame().y();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        const auto& row = rows[i];
        EXPECT_EQ(row.letterLabel->text(), c.letter);
        EXPECT_EQ(row.letterLabel->frame().origin, (kit::Point{5, 5}));
        // The letter begins at 5 and a gap of 5 follows it, so the content starts at the letter's
        // width plus 10.
        const double x1 = row.letterLabel->frame().width() + 10;
        ASSERT_EQ(row.contentLabel != nullptr, c.content != nullptr);
        if (c.content) {
            EXPECT_EQ(row.contentLabel->text(), c.content);
            EXPECT_EQ(row.contentLabel->frame().origin, (kit::Point{x1, 5}));
        }
        ASSERT_EQ(row.pictureView != nullptr, c.picture);
        if (c.picture) {
            EXPECT_EQ(row.pictureView->frame(), (kit::Rect{x1, 5, 60, 60}));
        }
        // f is where the line with bar and votes begins. A text takes its height plus 5 above and
        // below, a picture 5 + 60 + 5 = 70, and an option without content leaves 5.
        const double f = c.content ? row.contentLabel->frame().height() + 10 : (c.picture ? 70 : 5);
        // The bar is 5 high and starts 5 below f, so it sits in the middle of the 15 high labels
        // beside it. It spans 5 to 250; the votes follow from 255 to 300 and the percentage from
        // 300 to 345.
        EXPECT_EQ(row.progressView->frame(), (kit::Rect{5, f + 5, width - 130, 5}));
        // The tolerance allows for rounding, since shares such as 0.05 have no exact binary form.
        EXPECT_NEAR(row.progressView->progress(), c.progress, 1e-6);
        EXPECT_TRUE(showsPicture(row.progressView->trackImage(), SurveyResultCell::kTrackImageName));
        EXPECT_TRUE(showsPicture(row.progressView->progressImage(), SurveyResultCell::kFilledImageName));
        EXPECT_EQ(row.votesLabel->text(), c.votes);
        EXPECT_EQ(row.votesLabel->frame(), (kit::Rect{width - 130 + 10, f, 45, 15}));
        EXPECT_EQ(row.percentLabel->text(), c.percent);
        EXPECT_EQ(row.percentLabel->frame(), (kit::Rect{width - 130 + 55, f, 45, 15}));
        // The row closes 20 below f: 90 high for the picture option and 25 for the one without
        // content.
        EXPECT_EQ(row.view->frame(), (kit::Rect{8, top, width - 16, f + 20}));
        // The next row starts 5 below this one, cut to a whole point. The cut happens after every
        // row, so the fractions must be dropped step by step: 40 + 30.5 + 25 gives 95, and the
        // next row counts from 95, not from 95.5.
        top = std::trunc(top + f + 20 + 5);
    }
    // After the loop `top` is where a sixth row would start. The background ends 10 below that,
    // and the cell is 10 higher still because the background begins at y 10.
    EXPECT_DOUBLE_EQ(cell->bgView()->frame().height(), top + 10);
    EXPECT_DOUBLE_EQ(cell->cellHeight(), top + 20);
}

TEST_F(SurveyResultTest, CardLaysOutPictureAudioAndWrittenAnswerBelowTheText)
{
    const double width = 375;
    struct Case {
        const char* name;
        Json question;
        // Picture and audio count their own height plus 10: 135 + 10 and 60 + 10. The written
        // answer counts just 60, because its view starts 10 lower and uses up the gap that
        // otherwise precedes the options.
        double material; // height added after the text
    };
    const std::vector<Case> cases{
        {"plain", answertest::question(1, 1, 0, Json::array({resultOption(11, 0, 0.5, 1)})), 0},
        {"picture", answertest::question(2, 1, 0, Json::array({resultOption(21, 0, 0.5, 1)}),
                        Json{{"quesType", 2}, {"url", "/upload/q.png"}}),
            145},
        {"audio", audioQuestion(3), 70},
        {"written", answertest::question(4, 4, 0, Json::array(), Json{{"result", "我的看法"}}), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cell = SurveyResultCell::initWithExamQuestionInfo(ExamQuestionInfo::initWithDictionary(c.question));
        EXPECT_EQ(cell->bgView()->frame().origin, (kit::Point{0, 10}));
        EXPECT_DOUBLE_EQ(cell->bgView()->frame().width(), width);
        EXPECT_EQ(cell->label()->frame().origin, (kit::Point{13, 10}));
        EXPECT_EQ(cell->label()->font(), graphics::Font::system(17));
        // The label has 10 above and 10 below, and the sum is cut to whole points: a text 20.3
        // high gives 40. The material and the options are placed from this value.
        const double afterText = std::trunc(cell->label()->frame().height() + 20);
        if (cell->pictureView()) {
            EXPECT_EQ(cell->pictureView()->frame(), (kit::Rect{20, afterText, width - 40, 135}));
        }
        if (cell->controlView) {
            EXPECT_EQ(cell->controlView->frame(), (kit::Rect{10, afterText, width - 20, 60}));
            // The control takes part in the layout here but is not enabled, and its duration comes
            // from the record's audioTime.
            EXPECT_FALSE(cell->controlView->isControlEnable());
            EXPECT_DOUBLE_EQ(cell->controlView->videoDuration(), 30);
        }
        // Only the written case may have this view. The name is turned into a string because
        // comparing two char pointers would compare addresses and not the text.
        ASSERT_EQ(cell->writtenView() != nullptr, std::string(c.name) == "written");
        if (cell->writtenView()) {
            EXPECT_EQ(cell->writtenView()->frame(), (kit::Rect{10, afterText + 10, width - 20, 60}));
            EXPECT_EQ(cell->writtenView()->text(), "我的看法");
            EXPECT_FALSE(cell->writtenView()->isEditable());
        }
        // Every kind of material moves the options down by its own amount, with 10 more before the
        // first row. The picture case therefore starts them 155 below afterText.
        const double optionsTop = afterText + c.material + 10;
        if (!cell->optionRows().empty()) {
            EXPECT_DOUBLE_EQ(cell->optionRows().front().view->frame().y(), optionsTop);
        } else {
            // A written answer has no options to measure, so the cell height stands in for them.
            // It ends 20 below the place of the first option, just as a card with options ends 20
            // below its last step.
            EXPECT_DOUBLE_EQ(cell->cellHeight(), optionsTop + 20);
        }
    }
}

TEST_F(SurveyResultTest, CardWithoutTextKeepsTheFullHeightAtTheTopEdgeAndIsTransparent)
{
    const auto info = ExamQuestionInfo::initWithDictionary(choiceQuestion(5));
    const auto full = SurveyResultCell::initWithExamQuestionInfo(info);
    const auto bare = SurveyResultCell::initWithCellTypeExamQuestionInfo(info);
    // The label is not created at all, as opposed to being present but hidden or empty.
    EXPECT_EQ(bare->label(), nullptr);
    EXPECT_EQ(findText("题目5", bare.get()), nullptr);
    // The height stays the same although no text is drawn, so the space of the question is still
    // reserved inside the card.
    EXPECT_DOUBLE_EQ(bare->cellHeight(), full->cellHeight());
    // The background moves up from y 10 to the top edge and keeps its size. The equal cell height
    // then leaves the spare 10 points at the bottom.
    EXPECT_EQ(bare->bgView()->frame(), (kit::Rect{0, 0, full->bgView()->frame().width(), full->bgView()->frame().height()}));
    EXPECT_EQ(bare->bgView()->backgroundColor(), graphics::Color::clear());
    EXPECT_EQ(bare->backgroundColor(), graphics::Color::clear());
    ASSERT_EQ(bare->optionRows().size(), 3U);
    // Frames are relative to the background, so equal values mean that the options keep their
    // place under the space left for the text.
    EXPECT_EQ(bare->optionRows()[0].view->frame(), full->optionRows()[0].view->frame());
    EXPECT_EQ(full->backgroundColor(), graphics::Color::rgb(238, 238, 238));
}

// The options the user chose (a stored `result`) read in the theme colour; the others keep the
// letter's default and the text's grey 51. The layout is the same either way.
TEST_F(SurveyResultTest, TheUsersOwnChoiceReadsInTheThemeColour)
{
    const auto plain = ExamQuestionInfo::initWithDictionary(choiceQuestion(6));
    // Option 62 carries a stored result and counts as chosen. Option 63 has the field with an
    // empty string and must read like 61, which lacks it, so the content matters and not the mere
    // presence of the field.
    const auto voted = ExamQuestionInfo::initWithDictionary(answertest::question(6, 1, 0,
        Json::array({resultOption(61, 0, 0.25, 5), resultOption(62, 1, 0.5, 10, Json{{"result", "62"}}),
            resultOption(63, 0, 0.05, 1, Json{{"result", ""}})})));
    for (const bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "without the question" : "full card");
        // The comparison card is of the same kind as the tested one and comes from the record
        // without votes, so any difference in layout could come only from the choice.
        const auto before = bare ? SurveyResultCell::initWithCellTypeExamQuestionInfo(plain) : SurveyResultCell::initWithExamQuestionInfo(plain);
        const auto cell = bare ? SurveyResultCell::initWithCellTypeExamQuestionInfo(voted) : SurveyResultCell::initWithExamQuestionInfo(voted);
        ASSERT_EQ(cell->optionRows().size(), 3U);
        const graphics::Color theme = LumoThemeConfig::currentThemeColor();
        for (std::size_t row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const auto& option = cell->optionRows()[row];
            const bool mine = row == 1;
            // The letter's default colour is not spelled out, so the check is just whether it
            // equals the theme colour: true for the second row, false for the others.
            EXPECT_EQ(option.letterLabel->textColor() == theme, mine);
            EXPECT_EQ(option.contentLabel->textColor(), mine ? theme : graphics::Color::rgb(51, 51, 51));
            EXPECT_EQ(option.view->frame(), before->optionRows()[row].view->frame());
        }
        EXPECT_DOUBLE_EQ(cell->cellHeight(), before->cellHeight());
    }
}

TEST_F(SurveyResultTest, HeaderHighlightsTheCountAndFillsEmptyCountAndWord)
{
    struct Case {
        const char* count;
        const char* word;
        const char* text;
        // The count follows the two characters 共有, so it begins at index 2 in all three cases. Its
        // length is that of the shown number, which is 1 for an empty count because "0" is put in.
        std::size_t countAt; // UTF-16 index of the highlighted count
        std::size_t countLength;
    };
    // An empty count becomes 0 and an empty word becomes 活动, so the sentence stays complete
    // whichever of the two is absent.
    for (const Case& c : {Case{"12", "投票", "共有12人参与本次投票", 2, 2}, Case{"", "调研", "共有0人参与本次调研", 2, 1},
             Case{"3", "", "共有3人参与本次活动", 2, 1}}) {
        SCOPED_TRACE(c.text);
        const auto header = LumoSurveyResultHeaderView::initWithSize({375, 80}, c.count, c.word);
        EXPECT_EQ(header->backgroundColor(), graphics::Color::white());
        const auto& label = *header->titleLabel();
        EXPECT_EQ(label.text(), c.text);
        // The label runs from 120 to 335, which leaves 40 on the right to match the picture's 40
        // on the left. Picture and label are both centred in the height of 80.
        EXPECT_EQ(label.frame(), (kit::Rect{120, 20, 375 - 120 - 40, 40}));
        EXPECT_EQ(label.numberOfLines(), 0);
        EXPECT_EQ(header->titleImageView()->frame(), (kit::Rect{40, 15, 50, 50}));
        // Half of the picture's side of 50, which makes the square a circle.
        EXPECT_DOUBLE_EQ(header->titleImageView()->layer().cornerRadius(), 25);
        ASSERT_TRUE(label.attributedText());
        graphics::Range range;
        // The call also fills `range` with the stretch that shares these attributes. Checking its
        // start and length proves that the highlight covers the count and none of the words around
        // it.
        const auto highlighted = label.attributedText()->attributesAt(c.countAt, &range);
        EXPECT_EQ(range.location, c.countAt);
        EXPECT_EQ(range.length, c.countLength);
        EXPECT_EQ(highlighted.foregroundColor, LumoThemeConfig::currentThemeColor());
        ASSERT_TRUE(highlighted.font);
        EXPECT_DOUBLE_EQ(highlighted.font->pointSize(), 24);
        // Index 0 lies in the words before the count, which keep the smaller size of 16 against 24
        // for the number.
        const auto plain = label.attributedText()->attributesAt(0);
        ASSERT_TRUE(plain.font);
        EXPECT_DOUBLE_EQ(plain.font->pointSize(), 16);
    }
}

TEST_F(SurveyResultTest, EmptyParticipantListGivesZero)
{
    serveQuestions(Json::array({choiceQuestion(1)}));
    // An empty list is a successful answer, so a header does appear and reads 0; a failed request
    // gives no header at all. The vote type changes both the title and the last word of the
    // header.
    serveParticipants(Json::array());
    auto screen = openResult(foundation::Value(kArrangementId), ExamInfo::kVote);
    auto header = std::dynamic_pointer_cast<LumoSurveyResultHeaderView>(screen->tableView()->tableHeaderView());
    ASSERT_TRUE(header);
    EXPECT_EQ(screen->title(), "投票结果");
    EXPECT_EQ(header->titleLabel()->text(), "共有0人参与本次投票");
}

TEST_F(SurveyResultTest, FailedParticipantRequestLeavesTheListWithoutHeader)
{
    serveQuestions(Json::array({choiceQuestion(1)}));
    service.on("GET", kParticipantsPath, testsupport::Reply::withStatus(500));
    // No header will come, so the helper must not wait for one; the next line waits for the
    // request itself.
    auto screen = openResult(foundation::Value(kArrangementId), ExamInfo::kVote, false);
    ASSERT_TRUE(runUntil([&] { return service.count(kParticipantsPath) == 1; }, 10));
    settle();
    EXPECT_EQ(screen->tableView()->tableHeaderView(), nullptr);
    // The questions were already in place when the second request failed, and the failure neither
    // removes them nor raises an alert.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(SurveyResultTest, WithoutAnArrangementNothingIsAskedAndNothingShows)
{
    // Questions are ready to be served, so the empty screen is due to the absent arrangement and
    // not to the absence of an answer.
    serveQuestions(Json::array({choiceQuestion(1)}));
    auto screen = openResult(foundation::Value(), ExamInfo::kSurvey, false);
    settle();
    EXPECT_EQ(service.count(kQuestionsPath), 0U);
    EXPECT_EQ(service.count(kParticipantsPath), 0U);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SurveyResultTest, EmptyQuestionListAlertsAndItsButtonLeaves)
{
    serveQuestions(Json::array());
    auto screen = openResult(foundation::Value(kArrangementId), ExamInfo::kSurvey, false);
    ASSERT_TRUE(runUntil([] { return alert() != nullptr; }, 10));
    EXPECT_EQ(alert()->title(), "结果分析中...");
    EXPECT_EQ(alert()->message(), "稍后再来");
    ASSERT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(alert()->buttonTitle(0), "知道了");
    // The participants are not asked for once the question list turns out empty, so no header is
    // built behind the alert.
    EXPECT_EQ(service.count(kParticipantsPath), 0U);

    // Leaving through the alert posts no refresh, unlike the back button, which posts one. The
    // counter must therefore still be 0 after the pop.
    int refreshes = 0;
    foundation::NotificationCenter::defaultCenter().addObserver(
        SurveyResultViewController::kRefreshNotification, [&](const foundation::Notification&) { ++refreshes; }, {},
        this);
    ASSERT_TRUE(pressAlertButton("知道了"));
    settle();
    EXPECT_EQ(navigation_->viewControllers().size(), 1U);
    EXPECT_EQ(refreshes, 0);
    // The observer holds a reference to the local counter, so it has to go before the test
    // returns; `this` is the key under which it was registered.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

TEST_F(SurveyResultTest, BackPostsRefreshAndReturnsByCode)
{
    serveQuestions(Json::array({choiceQuestion(1)}));
    serveParticipants(Json::array({Json{{"finishedUserCount", 2}}}));
    navigation_ = present(std::make_shared<kit::ViewController>());
    // A second screen under the result makes the two ways back distinguishable: a plain pop would
    // leave two screens, a return to the root leaves one.
    navigation_->pushViewController(std::make_shared<kit::ViewController>(), false);
    auto screen = openResult(foundation::Value(kArrangementId));
    ASSERT_EQ(navigation_->viewControllers().size(), 3U);

    int refreshes = 0;
    foundation::NotificationCenter::defaultCenter().addObserver(
        SurveyResultViewController::kRefreshNotification, [&](const foundation::Notification&) { ++refreshes; }, {},
        this);
    auto items = screen->navigationItem().leftBarButtonItems();
    ASSERT_FALSE(items.empty());
    // The button sits inside the custom view of the last left item, so it is looked up there by
    // its tag and tapped like any other view.
    kit::View* back = findTag(1, items.back()->customView().get());
    ASSERT_TRUE(back);
    tap(*back);
    settle();
    // Exactly one notification is expected: none would leave listeners with old data, and two
    // would make them reload twice.
    EXPECT_EQ(refreshes, 1);
    // Code 0 returns to the root.
    EXPECT_EQ(navigation_->viewControllers().size(), 1U);
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

TEST_F(SurveyResultTest, AtMostOneClipPlaysAndATapOnThePlayingOnePausesIt)
{
    // The choice question between the two clips makes row number and clip number differ, so the
    // index check below can tell them apart.
    serveQuestions(Json::array({audioQuestion(1), choiceQuestion(2), audioQuestion(3)}));
    serveParticipants(Json::array());
    auto screen = openResult(foundation::Value(kArrangementId));
    ASSERT_EQ(screen->sectionInfos().size(), 3U);
    auto first = card(*screen, 0).controlView;
    auto second = card(*screen, 2).controlView;
    ASSERT_TRUE(first && second);
    EXPECT_EQ(card(*screen, 1).controlView, nullptr);
    EXPECT_EQ(first->index(), 0);
    // The index is the row of the card and not a count of the clips: the second clip reports 2
    // because it is in the third row.
    EXPECT_EQ(second->index(), 2);

    // The playing flags right after each tap (the clips themselves never open here).
    first->playButtonAction(*first->playButton());
    EXPECT_TRUE(first->isPlaying());
    // Starting another clip must stop the current one, so the cards depend on the screen to pass
    // the change from one control to the other.
    second->playButtonAction(*second->playButton());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    // The same button now pauses. The first clip must stay silent too, since pausing the second is
    // no reason to resume it.
    second->playButtonAction(*second->playButton());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(SurveyResultTest, LotteryEntryIsAskedOnceForTheActivity)
{
    serveQuestions(Json::array({choiceQuestion(1)}));
    serveParticipants(Json::array());
    // The answer declines, but the test is about the request alone: how often it is sent and with
    // which values.
    service.on("GET", kAwardPath, testsupport::Reply::json(Json{{"flag", false}}));
    activity_ = std::make_shared<LumoActivityManagerItemInfo>();
    // A number here, sent as the text "4242" in enterObjId. It is the activity's own id and not
    // the arrangement id used for the other two requests.
    activity_->activityId = foundation::Number(4242);
    openResult(foundation::Value(kArrangementId));
    ASSERT_TRUE(service.waitForRequests(kAwardPath, 1, 10));
    kit::testing::settle();
    const auto asked = service.requests(kAwardPath);
    // The wait above is satisfied by one request or more, so the exact number is checked after
    // things have settled.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].param("enterObjType"), "HD");
    EXPECT_EQ(asked[0].param("enterObjId"), "4242");

    // Without the activity nothing is asked.
    navigation_->popViewController(false);
    // The helper copies the pointer at opening, so it has to be cleared before the second screen
    // is made. The count then stays at the 1 left by the first screen.
    activity_.reset();
    openResult(foundation::Value(kArrangementId));
    kit::testing::settle();
    EXPECT_EQ(service.count(kAwardPath), 1U);
}

TEST_F(SurveyResultTest, ScreenGoneBeforeTheAnswerIsNotCalledBack)
{
    // The gate holds the answer back, so the screen can be removed while its request is still
    // open.
    testsupport::AnswerGate gate;
    service.on("GET", kQuestionsPath, gate.hold(testsupport::Reply::json(questionsAnswer(Json::array({choiceQuestion(1)})))));
    serveParticipants(Json::array());
    // A weak pointer shows whether the screen is gone without keeping it alive; the strong one
    // lives in the inner block and ends with it.
    std::weak_ptr<SurveyResultViewController> weak;
    {
        auto screen = openResult(foundation::Value(kArrangementId), ExamInfo::kSurvey, false);
        weak = screen;
        // The request must have reached the service before the pop, otherwise the test would cover
        // a screen that never asked.
        ASSERT_TRUE(service.waitForRequests(kQuestionsPath, 1, 10));
        navigation_->popViewController(false);
        settle();
    }
    // The screen has to go while the answer is still held, which proves that the open request does
    // not own it.
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
    gate.open();
    settle();
    // Handling the questions would send the participants request next. Its absence after the gate
    // opens shows that the late answer set nothing in motion.
    EXPECT_EQ(service.count(kParticipantsPath), 0U);
}

} // namespace
