// Famous-teacher answers as the teacher screens read them: a list `result` becomes the teachers
// of the list and its search, a dictionary `result` the teacher of the detail pages, whose header
// lays the tags out as pills.
//
// Holds: one record per element of a list; the tags are the pieces of `label` split at ","; the
// header has one pill per tag, its tag block no wider than the screen unless a single pill is,
// and it is never lower than 0.471875 of the screen width.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/themes/LumoFamousTeacherInfo.h"
#include "themes/LumoFamousTeacherDetailsHeaderView.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

void checkTeacher(const foundation::Json& dictionary)
{
    const auto teacher = LumoFamousTeacherInfo::initWithDictionary(dictionary);
    FUZZ_CHECK(teacher != nullptr);
    const std::size_t tags = teacher->tagNames ? teacher->tagNames->size() : 0;
    if (dictionary.is_object() && dictionary.contains("label") && dictionary["label"].is_string()) {
        const auto& label = dictionary["label"].get_ref<const std::string&>();
        if (!label.empty())
            FUZZ_CHECK(tags == std::size_t(std::count(label.begin(), label.end(), ',')) + 1);
    }

    // Few tags are enough to lay out every line rule; long lists only repeat them.
    if (tags > 64)
        return;
    const auto header = LumoFamousTeacherDetailsHeaderView::initWithFamousTeacherInfo(teacher);
    const double width = kit::Screen::main().size().width;
    FUZZ_CHECK(header->frame().height() >= width * LumoFamousTeacherDetailsHeaderView::kHeightRatio);
    FUZZ_CHECK(header->tagView()->subviews().size() == tags);
    double widestPill = 0;
    for (const auto& pill : header->tagView()->subviews())
        widestPill = std::max(widestPill, pill->frame().width());
    FUZZ_CHECK(header->tagView()->frame().width() <= std::max(width, widestPill) + 1e-6);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader answer(*accepted);
    const foundation::JsonReader result = answer["result"];
    (void)answer["size"].integerValue();

    const auto list = LumoFamousTeacherInfo::infosWithArray(result.json());
    FUZZ_CHECK(list.size() == result.arrayValue().size());
    std::size_t checked = 0;
    for (const auto& element : result.arrayValue())
        if (checked++ < 16)
            checkTeacher(element);
    if (result.json().is_object())
        checkTeacher(result.json());
    fuzzsupport::settle();
    return 0;
}
