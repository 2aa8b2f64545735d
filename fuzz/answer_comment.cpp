// Comment-list answers as the network core reads them: every element of a list `result` (or a
// dictionary `result` itself) becomes a comment with its quote, replies and courses; the whole
// answer is also read as the composer reads a picture upload's answer.
//
// Holds: no field of a record holds a JSON null; the quote, reply and course lists are always
// there and without holes; a fresh comment is never expanded; its picture addresses are the
// texts of its list, in order; an upload answer gives an address only when it is not empty.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/comment/LumoCommentInputView.h"


namespace {

void readElement(const foundation::Json& element)
{
    const auto comment = LumoCommentInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*comment));
    FUZZ_CHECK(comment->parentCommentInfo != nullptr);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*comment->parentCommentInfo));
    for (const auto& reply : comment->commentReplyInfos) {
        FUZZ_CHECK(reply != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*reply));
    }
    for (const auto& course : comment->attachCourses)
        FUZZ_CHECK(course != nullptr);
    FUZZ_CHECK(!comment->isExpand);
    std::size_t texts = 0;
    for (const auto& address : comment->imgURLs.json())
        texts += address.is_string() ? 1 : 0;
    FUZZ_CHECK(comment->imageAddresses().size() == texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    fuzzsupport::forEachResult(*accepted, readElement);
    if (const auto address = LumoCommentInputView::uploadedAddress(*accepted))
        FUZZ_CHECK(!address->empty());
    return 0;
}
