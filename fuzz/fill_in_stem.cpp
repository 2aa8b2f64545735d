// Fill-in stems from the service as the fill-in body lays them out: the stem (any bytes, with
// blank markers, picture markers and answer separators mixed in) split at its "$spaces$" markers
// into inline fields at the input's width, prefilled from a stored answer split at the answer
// separator, with the question's picture first for a picture question. The same question then
// goes through the question view's analysis, which fills the fields with the user's answer and
// shows the reference answer's blanks.
//
// Holds: one field per marker, in order of appearance, each prefilled with its part of the
// answer (empty past the answer's parts); the picture is one more inline element; the body's
// height is finite and not negative.
#include "fuzz/FuzzSupport.h"

#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/questions/LumoExamQuestionBlankView.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "platform/foundation/text/Strings.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A text of pieces: the markers, parts of them, separators and bytes of the input.
std::string pieces(fuzzsupport::Input& input, std::size_t count)
{
    static constexpr std::array<const char*, 9> kFillInStemPieces{LumoExamQuestionBlankView::kBlankMarker,
        LumoExamQuestionBlankView::kPictureMarker, LumoExamContentAnswerInfo::kSeparator, "$spaces", "spaces$", "$",
        "填空", "\xF0\x9F\x98\x80", "\n"};
    std::string text;
    for (std::size_t i = 0; i < count && !input.empty(); ++i) {
        const std::size_t choice = input.choose(kFillInStemPieces.size() + 2);
        if (choice < kFillInStemPieces.size())
            text += kFillInStemPieces[choice];
        else
            text += input.text(24);
    }
    return text;
}

std::size_t markerCount(const std::string& text)
{
    const std::string marker = LumoExamQuestionBlankView::kBlankMarker;
    std::size_t count = 0;
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + marker.size()))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input input(data, size);
    const bool picture = input.flag();
    const double width = 1 + input.byte() * 4;
    const std::string answer = pieces(input, 1 + input.choose(12));
    const std::string reference = pieces(input, input.choose(6));
    const std::string stem = input.flag() ? pieces(input, 64) : input.rest();

    auto question = std::make_shared<ExamQuestionInfo>(foundation::Json::object());
    question->type = ExamQuestionInfo::kFillIn;
    question->examType = picture ? ExamQuestionInfo::kPictureMaterial : 0;
    question->content = stem;
    question->refrence = reference;
    question->url = "file:///etc/passwd";

    const auto parts = foundation::split(answer, LumoExamContentAnswerInfo::kSeparator);
    const auto body = LumoExamQuestionBlankView::initWithSize({width, 0}, question, parts);
    const std::size_t markers = markerCount(stem);
    FUZZ_CHECK(static_cast<std::size_t>(body->captureCount()) == markers + (picture ? 1 : 0));
    const double height = body->frame().height();
    FUZZ_CHECK(std::isfinite(height) && height >= 0);
    std::size_t fieldCount = 0;
    body->enumerateTextFieldStorageUseBlock(
        [&](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>& texts) {
            fieldCount = fields.size();
            FUZZ_CHECK(texts.size() == fields.size());
            for (std::size_t i = 0; i < texts.size(); ++i)
                FUZZ_CHECK(texts[i] == (i < parts.size() ? parts[i] : std::string()));
        });
    FUZZ_CHECK(fieldCount == markers);

    // The analysis of the question with the answer as the user's.
    ExamQuestionAnswer mine;
    mine.probResult = answer;
    const auto analysis = ExamQuestionView::initWithAnswerQuestionInfo(question, mine, ExamQuestionView::kAnalysisMode);
    FUZZ_CHECK(analysis->view() != nullptr && analysis->viewHeight() >= 0);
    fuzzsupport::settle();
    return 0;
}
