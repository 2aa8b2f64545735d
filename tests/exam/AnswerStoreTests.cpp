// The answer record: its table per signed-in user and paper on real SQLite, and its two
// submission forms.
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "storage/Database.h"
#include "storage/LumoCurrentUser.h"
#include "storage/NSObjectDB.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Number;
using foundation::Value;

using Answer = LumoExamContentAnswerInfo;

// Each test starts as user 7 and works on the real database file. Records are built with choice()
// or by hand, written through the static methods of the answer record, and read back either as one
// question through clickAnswerParaNumber or as raw rows through an empty predicate. The signed-in
// user is part of the table name, so signIn decides which tables every later call reaches.
class AnswerStoreTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        signIn(7);
    }
    void TearDown() override
    {
        // The provider is static, so a user left in place would reach whatever runs next. An empty
        // provider means that nobody is signed in.
        LumoCurrentUser::setProvider({});
        storage::Database::closeIdleConnections();
        AppTest::TearDown();
    }

    static void signIn(std::int64_t userId)
    {
        // The id is captured by value because the lambda is called long after this parameter is
        // gone. Signing in again just replaces the provider; the tables of the former user stay as
        // they are.
        LumoCurrentUser::setProvider([userId] { return std::optional<std::int64_t>(userId); });
    }

    // The names of the answer tables in the database file.
    static std::vector<std::string> answerTables()
    {
        // Reads the file through a connection of its own instead of the storage layer, so the
        // result shows what is really in the file. Read-only mode without the create flag means a
        // missing file is not created here; the open fails and the list stays empty.
        std::vector<std::string> names;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(NSObjectDB::dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            // Sorted by name, so that callers can compare the whole list with a literal one.
            sqlite3_prepare_v2(db,
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'LumoExamContentAnswerInfo%' "
                "ORDER BY name",
                -1, &statement, nullptr);
            // The statement stays null when preparing fails, which skips the loop. The column's
            // text is valid only until the next step, so it is copied into a string at once.
            while (statement && sqlite3_step(statement) == SQLITE_ROW)
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        // Closing comes after finalizing, since a connection with a live statement refuses to
        // close. It also runs after a failed open, which can still leave a handle to release; null
        // does nothing.
        sqlite3_close(db);
        return names;
    }

    // A record of type 2 whose probId is the question id as text: 77 becomes "77".
    static Answer choice(long long questionId, std::vector<Number> optionIds, long long usedTime = 3)
    {
        Answer answer;
        answer.examResultId = 5001;
        answer.usedTime = usedTime;
        answer.probId = std::to_string(questionId);
        answer.groupId = 9;
        answer.probResult = "";
        // Copy first, move second: the other way round, the second list would be taken from an
        // emptied vector.
        answer.optionIds = optionIds;
        answer.optionResults = std::move(optionIds);
        answer.questionTypeId = 2;
        return answer;
    }
};

// storeAnswer takes the question from the record's own probId and keeps one row per question,
// replacing the earlier answer.
TEST_F(AnswerStoreTest, SaveFindAndUpdateOneQuestion)
{
    const Value paper(301);
    ASSERT_TRUE(Answer::createAnswerTable(paper));
    EXPECT_FALSE(Answer::clickAnswerParaNumber(Value(77), paper)) << "nothing stored yet";

    ASSERT_TRUE(Answer::storeAnswer(choice(77, {701, 703}), paper));
    ASSERT_TRUE(Answer::storeAnswer(choice(78, {}), paper));
    ASSERT_TRUE(Answer::storeAnswer(choice(77, {702}, 9), paper)) << "committing the question again";

    // The paper was a number when the table was made and is a text here; both must lead to the
    // table of paper 301.
    const auto stored = Answer::clickAnswerParaNumber(Value(77), Value("301"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->optionIds, (std::vector<Number>{702})) << "the later answer";
    EXPECT_EQ(stored->usedTime, Number(9));
    EXPECT_EQ(stored->examResultId, Number(5001));
    EXPECT_EQ(stored->groupId, Number(9));
    EXPECT_EQ(stored->questionTypeId, 2);
    // A lookup returns a single record and would hide a duplicate, so all rows are counted: three
    // stores for questions 77, 78 and 77 leave two.
    const auto rows = NSObjectDB::selectWithPredicate<Answer>(LumoPredicate(), *Answer::tableSuffix(paper));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2u) << "one row per question";

    // Question 78 was stored with an empty option list, while isCorrects and userAnswer were never
    // set. The two states must stay distinct through the database, because an unset list is left
    // out of the submission.
    const auto empty = Answer::clickAnswerParaNumber(Value("78"), paper);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->optionIds);
    EXPECT_TRUE(empty->optionIds->empty()) << "an empty list reads back empty, not unset";
    EXPECT_FALSE(empty->isCorrects);
    EXPECT_FALSE(empty->userAnswer);
}

TEST_F(AnswerStoreTest, TextsAndListsReadBackAsWritten)
{
    const Value paper(302);
    Answer::createAnswerTable(paper);
    Answer fill;
    fill.examResultId = 1;
    fill.usedTime = 1;
    fill.probId = "90";
    fill.groupId = 0;
    // The quote would end a string literal if the value were pasted into the SQL, so reading it
    // back unchanged shows that it travels as data. The Chinese characters and the doubled @lu$mo@
    // have to survive as well.
    fill.probResult = "北京@lu$mo@@lu$mo@'; DROP TABLE x; --";
    // Set but empty, whereas optionResults is deliberately left unset for the last check.
    fill.optionIds = std::vector<Number>{};
    fill.questionTypeId = 6;
    fill.isCorrects = std::vector<Value>{Value(1), Value(0)};
    fill.userAnswer = std::vector<Value>{Value(3), Value("B")};
    ASSERT_TRUE(Answer::saveContentAnswerInfo(fill, Value(90), paper));
    const auto stored = Answer::clickAnswerParaNumber(Value(90), paper);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->probResult, fill.probResult);
    EXPECT_EQ(stored->isCorrects, fill.isCorrects);
    EXPECT_EQ(stored->userAnswer, fill.userAnswer);
    EXPECT_FALSE(stored->optionResults) << "an unset list stays unset";
}

// saveContentAnswerInfo adds a row without looking for an older one, unlike storeAnswer, so
// question 5 gets two rows here and a lookup must choose the later.
TEST_F(AnswerStoreTest, FindingComparesIdsAsIntegersAndTakesTheLastRow)
{
    const Value paper(303);
    Answer::createAnswerTable(paper);
    ASSERT_TRUE(Answer::saveContentAnswerInfo(choice(5, {1}), Value(5), paper));
    ASSERT_TRUE(Answer::saveContentAnswerInfo(choice(5, {2}), Value(5), paper));
    // 55 contains the digit 5, so a lookup that matched part of a text would return {3} for
    // question 5 instead of {2}.
    ASSERT_TRUE(Answer::saveContentAnswerInfo(choice(55, {3}), Value(55), paper));
    const auto stored = Answer::clickAnswerParaNumber(Value("5"), paper);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->optionIds, (std::vector<Number>{2}));
    EXPECT_FALSE(Answer::clickAnswerParaNumber(Value(6), paper));

    // Updating a question sets every row of it.
    ASSERT_TRUE(Answer::updateWithExamAnswerInfo(choice(5, {4}), Value(5), paper));
    // Rows come in the order of saving: the two of question 5 now both hold {4}, and the one of
    // question 55 keeps {3}.
    const auto rows = NSObjectDB::selectWithPredicate<Answer>(LumoPredicate(), *Answer::tableSuffix(paper));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].optionIds, (std::vector<Number>{4}));
    EXPECT_EQ((*rows)[1].optionIds, (std::vector<Number>{4}));
    EXPECT_EQ((*rows)[2].optionIds, (std::vector<Number>{3}));
}

// The same question 77 is stored under three pairs of user and paper with different options, so
// any mix-up of tables shows as a wrong option id.
TEST_F(AnswerStoreTest, UsersAndPapersHaveTablesOfTheirOwn)
{
    Answer::createAnswerTable(Value(301));
    Answer::storeAnswer(choice(77, {701}), Value(301));
    Answer::createAnswerTable(Value(302));
    Answer::storeAnswer(choice(77, {702}), Value(302));
    signIn(8);
    EXPECT_FALSE(Answer::clickAnswerParaNumber(Value(77), Value(301))) << "another user's table";
    Answer::createAnswerTable(Value(301));
    Answer::storeAnswer(choice(77, {709}), Value(301));
    EXPECT_EQ(Answer::clickAnswerParaNumber(Value(77), Value(301))->optionIds, (std::vector<Number>{709}));

    // Back to the first user: what user 8 wrote for the same paper and question must not have
    // touched these rows.
    signIn(7);
    EXPECT_EQ(Answer::clickAnswerParaNumber(Value(77), Value(301))->optionIds, (std::vector<Number>{701}));
    EXPECT_EQ(Answer::clickAnswerParaNumber(Value(77), Value(302))->optionIds, (std::vector<Number>{702}));
    EXPECT_EQ(answerTables(), (std::vector<std::string>{"LumoExamContentAnswerInfo7_301",
                                  "LumoExamContentAnswerInfo7_302", "LumoExamContentAnswerInfo8_301"}));

    // Dropping concerns the current user's table for this paper alone; 7_302 and 8_301 remain. A
    // later store does not bring the table back, since only createAnswerTable makes one.
    EXPECT_TRUE(Answer::dropAnswerTable(Value(301)));
    EXPECT_FALSE(Answer::clickAnswerParaNumber(Value(77), Value(301)));
    EXPECT_FALSE(Answer::storeAnswer(choice(77, {1}), Value(301))) << "no table: the write fails and says so";
    EXPECT_EQ(answerTables(), (std::vector<std::string>{"LumoExamContentAnswerInfo7_302",
                                  "LumoExamContentAnswerInfo8_301"}));
}

// A table name cannot be bound as an SQL parameter, so the paper id becomes part of the statement
// itself. tableSuffix therefore accepts plain whole numbers only, and every operation gives false
// or nothing when there is no suffix.
TEST_F(AnswerStoreTest, PaperIdsThatAreNotPlainNumbersMakeNoTable)
{
    const Value papers[] = {Value("1-2"), Value("x'y"), Value("abc"), Value(""), Value(-4), Value(1.5), Value(),
        Value::null()};
    for (const auto& paper : papers) {
        SCOPED_TRACE(Json(paper.toJson()).dump());
        EXPECT_FALSE(Answer::tableSuffix(paper));
        EXPECT_FALSE(Answer::createAnswerTable(paper));
        EXPECT_FALSE(Answer::storeAnswer(choice(77, {1}), paper));
        EXPECT_FALSE(Answer::saveContentAnswerInfo(choice(77, {1}), Value(77), paper));
        EXPECT_FALSE(Answer::updateWithExamAnswerInfo(choice(77, {1}), Value(77), paper));
        EXPECT_FALSE(Answer::clickAnswerParaNumber(Value(77), paper));
        EXPECT_FALSE(Answer::dropAnswerTable(paper));
    }
    // Checked in the file too: a refused id must leave no table behind, not merely return false.
    EXPECT_TRUE(answerTables().empty());

    LumoCurrentUser::setProvider({});
    EXPECT_FALSE(Answer::tableSuffix(Value(301))) << "no user, no table";
    EXPECT_FALSE(Answer::createAnswerTable(Value(301)));
    EXPECT_TRUE(answerTables().empty());
    signIn(7);
    // The value counts, not its type: 301, "301" and 301.0 all give 7_301, while 1.5 was refused
    // above.
    EXPECT_EQ(Answer::tableSuffix(Value("301")), "7_301");
    EXPECT_EQ(Answer::tableSuffix(Value(301.0)), "7_301");
}

TEST_F(AnswerStoreTest, SubmissionFormsOfEveryQuestionType)
{
    // The type is worked into the question id, so type 3 gives probId "73". Passing no options
    // leaves both lists unset, which the last case expects as two missing keys rather than empty
    // arrays.
    const auto answerOf = [](int type, std::string probResult, std::optional<std::vector<Number>> options) {
        Answer answer;
        answer.examResultId = 5001;
        answer.usedTime = 14;
        answer.probId = "7" + std::to_string(type);
        answer.groupId = 9;
        answer.probResult = std::move(probResult);
        answer.optionIds = options;
        answer.optionResults = options;
        answer.questionTypeId = type;
        return answer;
    };
    const struct {
        Answer answer;
        const char* json;
    } cases[] = {
        {answerOf(1, "", std::vector<Number>{701}),
            R"({"examResultId":5001,"usedTime":14,"probId":"71","groupId":9,"probResult":"","questionTypeId":1,
                "optionIds":[701],"optionResults":[701]})"},
        {answerOf(2, "", std::vector<Number>{701, 703}),
            R"({"examResultId":5001,"usedTime":14,"probId":"72","groupId":9,"probResult":"","questionTypeId":2,
                "optionIds":[701,703],"optionResults":[701,703]})"},
        {answerOf(3, "", std::vector<Number>{801}),
            R"({"examResultId":5001,"usedTime":14,"probId":"73","groupId":9,"probResult":"","questionTypeId":3,
                "optionIds":[801],"optionResults":[801]})"},
        {answerOf(4, "我的观点", std::vector<Number>{}),
            R"({"examResultId":5001,"usedTime":14,"probId":"74","groupId":9,"probResult":"我的观点",
                "questionTypeId":4,"optionIds":[],"optionResults":[]})"},
        {answerOf(5, "", std::vector<Number>{}),
            R"({"examResultId":5001,"usedTime":14,"probId":"75","groupId":9,"probResult":"","questionTypeId":5,
                "optionIds":[],"optionResults":[]})"},
        {answerOf(6, "a@lu$mo@@lu$mo@c", std::vector<Number>{}),
            R"({"examResultId":5001,"usedTime":14,"probId":"76","groupId":9,"probResult":"a@lu$mo@@lu$mo@c",
                "questionTypeId":6,"optionIds":[],"optionResults":[]})"},
        {answerOf(1, "", std::nullopt),
            R"({"examResultId":5001,"usedTime":14,"probId":"71","groupId":9,"probResult":"","questionTypeId":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.answer.dictionary(), Json::parse(c.json));
        // The text comparison is the stricter one: 5001 and 5001.0 can be equal as numbers yet are
        // written differently.
        EXPECT_EQ(c.answer.dictionary().dump(), Json::parse(c.json).dump()) << "numbers stay numbers";
    }

    // The two forms differ in userAnswer: dictionary() leaves it out even when it is set,
    // circlesDictionary() carries it. isCorrect appears in both, but only once isCorrects is set.
    auto vote = answerOf(1, "", std::vector<Number>{701});
    vote.userAnswer = std::vector<Value>{Value(701)};
    EXPECT_FALSE(vote.dictionary().contains("userAnswer"));
    EXPECT_FALSE(vote.dictionary().contains("isCorrect"));
    EXPECT_EQ(vote.circlesDictionary()["userAnswer"], Json::array({701}));
    EXPECT_FALSE(vote.circlesDictionary().contains("isCorrect"));
    vote.isCorrects = std::vector<Value>{Value(true)};
    EXPECT_EQ(vote.dictionary()["isCorrect"], Json::array({true}));
    EXPECT_EQ(vote.circlesDictionary()["isCorrect"], Json::array({true}));
}

} // namespace
