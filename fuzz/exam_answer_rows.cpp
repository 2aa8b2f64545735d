// Rows of the exam answer table as the answering screens read them back, from a database that
// another version left or that was damaged: the table of the signed-in user and a paper is made
// anew, either as the store makes it or with columns of the input's names and kinds, and filled
// with rows of any SQLite value (NULL, integers, reals, texts of any bytes, blobs). The rows are
// then read as the screens read them: every answer of the paper, the answer of one question, each
// record in both submission forms and as an analysis's answer, and a question of the input's type
// built in the answering mode, which restores its choices or blanks from the table.
// A second mode writes an answer through the store, as the answering screen does, and reads it back.
//
// Holds: a question's answer reads its probId as the question's id and is one of the paper's
// answers; the forms always carry their six fields; a restored choice question never selects more
// options than it has, nor more than its limit; an answer written through the store reads back
// with the same submission form.
#include "fuzz/FuzzSupport.h"

#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "storage/Database.h"
#include "storage/LumoCurrentUser.h"
#include "storage/NSObjectDB.h"
#include "storage/SqlNames.h"

#include "platform/foundation/text/Strings.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using Answer = LumoExamContentAnswerInfo;

constexpr long long kExamAnswerRowsUser = 7;
constexpr long long kExamAnswerRowsPaper = 42;

// Column names a table of another version may have: the record's own, the key, and strangers.
constexpr std::array<const char*, 14> kExamAnswerRowsColumns{"id", "examResultId", "usedTime", "probId", "groupId",
    "probResult", "optionIds", "optionResults", "questionTypeId", "isCorrects", "userAnswer", "examId", "answer",
    "probid"};
constexpr std::array<const char*, 9> kExamAnswerRowsTypes{
    "", "INT", "TEXT", "BLOB", "DOUBLE", "FLOAT", "BOOL", "LONG", "INTEGER PRIMARY KEY"};

std::string tableName() { return "LumoExamContentAnswerInfo" + *Answer::tableSuffix(foundation::Value(kExamAnswerRowsPaper)); }

storage::SqlValue anyValue(fuzzsupport::Input& input)
{
    switch (input.choose(6)) {
    case 0:
        return {};
    case 1:
        return static_cast<std::int64_t>(input.integer64());
    case 2:
        return static_cast<std::int64_t>(input.byte() % 8);
    case 3:
        return input.real();
    case 4: {
        const std::string bytes = input.text(64);
        return storage::Blob(bytes.begin(), bytes.end());
    }
    default:
        return input.text(96);
    }
}

// Makes the paper's table from the input and fills it; the names of its columns.
void writeRows(fuzzsupport::Input& input)
{
    auto db = storage::Database::open(NSObjectDB::dbPath());
    if (!db.isOpen())
        return;
    const std::string table = storage::quotedName(tableName());
    db.exec("DROP TABLE IF EXISTS " + table);
    std::vector<std::string> columns;
    if (input.flag()) {
        Answer::createAnswerTable(foundation::Value(kExamAnswerRowsPaper));
        for (const char* name : kExamAnswerRowsColumns)
            if (std::string(name) != "id" && std::string(name) != "examId" && std::string(name) != "answer"
                && std::string(name) != "probid")
                columns.emplace_back(name);
    } else {
        const std::size_t count = 1 + input.choose(12);
        std::string sql = "CREATE TABLE " + table + "(";
        for (std::size_t i = 0; i < count; ++i) {
            columns.emplace_back(kExamAnswerRowsColumns[input.choose(kExamAnswerRowsColumns.size())]);
            sql += (i ? ", " : "") + storage::quotedName(columns.back()) + " "
                + kExamAnswerRowsTypes[input.choose(kExamAnswerRowsTypes.size())];
        }
        if (!db.exec(sql + ")"))
            return;
    }
    std::string insert = "INSERT INTO " + table + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        insert += (i ? ", " : "") + storage::quotedName(columns[i]);
        marks += i ? ", ?" : "?";
    }
    insert += ") VALUES (" + marks + ")";
    const std::size_t rows = input.choose(6);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<storage::SqlValue> values;
        for (std::size_t i = 0; i < columns.size(); ++i)
            values.push_back(anyValue(input));
        db.run(insert, values);
    }
}

void checkForms(const Answer& answer)
{
    const auto form = answer.dictionary();
    for (const char* key : {"examResultId", "usedTime", "probId", "groupId", "probResult", "questionTypeId"})
        FUZZ_CHECK(form.contains(key));
    FUZZ_CHECK(form["probId"].is_string() && form["probResult"].is_string());
    FUZZ_CHECK(!form.contains("userAnswer"));
    FUZZ_CHECK(answer.circlesDictionary().size() >= form.size());
    const auto analysed = ExamQuestionAnswer::withRecord(answer);
    FUZZ_CHECK(analysed.probResult && *analysed.probResult == answer.probResult.str());
    (void)foundation::split(answer.probResult.str(), Answer::kSeparator);
}

// A question of the input's type and options, built in the answering mode over the paper.
void buildQuestion(fuzzsupport::Input& input, long long questionId)
{
    static constexpr std::array<unsigned long, 6> kTypes{ExamQuestionInfo::kSingle, ExamQuestionInfo::kMultiple,
        ExamQuestionInfo::kJudge, ExamQuestionInfo::kWritten, ExamQuestionInfo::kSubjective, ExamQuestionInfo::kFillIn};
    const unsigned long type = kTypes[input.choose(kTypes.size())];
    auto options = foundation::Json::array();
    const std::size_t count = input.choose(7);
    for (std::size_t i = 0; i < count; ++i)
        options.push_back({{"id", static_cast<long long>(input.choose(12))}, {"content", "选项"}});
    const long long limit = input.choose(4);
    const auto question = ExamQuestionInfo::initWithDictionary(foundation::Json{{"id", questionId},
        {"questionTypeId", type}, {"content", "题目 $spaces$ 与 $spaces$"}, {"examQuestionOptionVos", options},
        {"limitSelect", input.flag() ? ExamQuestionInfo::kLimitedSelection : 0}, {"limitSelectCount", limit}});
    const auto paper = ExamInfo::initWithDictionary(foundation::Json{{"id", kExamAnswerRowsPaper}});
    const auto view = ExamQuestionView::initWithQuestionInfo(question, std::nullopt, ExamQuestionView::kAnsweringMode, paper);
    FUZZ_CHECK(view->view() != nullptr && view->viewHeight() >= 0);
    if (const auto& radio = view->radioButtonView()) {
        FUZZ_CHECK(radio->selectCount() >= 0 && static_cast<std::size_t>(radio->selectCount()) <= count);
        if (type == ExamQuestionInfo::kMultiple && question->limitSelect == ExamQuestionInfo::kLimitedSelection)
            FUZZ_CHECK(static_cast<unsigned long>(radio->selectCount()) <= std::max<unsigned long>(question->limitCount, 1));
    }
}

void readRows(fuzzsupport::Input& input)
{
    writeRows(input);
    const foundation::Value paper(kExamAnswerRowsPaper);
    const auto answers = Answer::answersOfPaper(paper);
    for (const auto& answer : answers)
        checkForms(answer);
    const long long questionId = input.choose(12);
    const auto found = Answer::clickAnswerParaNumber(foundation::Value(questionId), paper);
    if (found) {
        FUZZ_CHECK(foundation::Value(found->probId).integerValue() == questionId);
        FUZZ_CHECK(!answers.empty());
        checkForms(*found);
    }
    buildQuestion(input, questionId);
}

// An answer as the answering screen stores it, read back.
void roundTrip(fuzzsupport::Input& input)
{
    const foundation::Value paper(kExamAnswerRowsPaper);
    Answer::dropAnswerTable(paper);
    Answer::createAnswerTable(paper);
    const long long questionId = static_cast<long long>(input.integer64() >> 2);
    Answer answer;
    answer.examResultId = static_cast<long long>(input.integer64() >> 1);
    answer.usedTime = static_cast<long long>(input.byte());
    answer.probId = std::to_string(questionId);
    answer.groupId = static_cast<long long>(input.integer64() >> 1);
    answer.questionTypeId = 1 + static_cast<int>(input.choose(6));
    std::vector<foundation::Number> chosen;
    const std::size_t count = input.choose(6);
    for (std::size_t i = 0; i < count; ++i)
        chosen.push_back(static_cast<long long>(input.integer64() >> 1));
    answer.optionIds = chosen;
    answer.optionResults = chosen;
    std::string blanks = input.text(120);
    while (input.flag())
        blanks += Answer::kSeparator + input.text(60);
    answer.probResult = blanks;
    FUZZ_CHECK(Answer::storeAnswer(answer, paper));
    if (input.flag()) {
        // A second store of the same question replaces the first.
        answer.probResult = input.text(120);
        FUZZ_CHECK(Answer::storeAnswer(answer, paper));
    }
    const auto stored = Answer::clickAnswerParaNumber(foundation::Value(questionId), paper);
    FUZZ_CHECK(stored.has_value());
    FUZZ_CHECK(stored->dictionary() == answer.dictionary());
    FUZZ_CHECK(Answer::answersOfPaper(paper).size() == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(kExamAnswerRowsUser); });
    fuzzsupport::Input input(data, size);
    if (input.byte() < 0x30)
        roundTrip(input);
    else
        readRows(input);
    fuzzsupport::settle();
    return 0;
}
