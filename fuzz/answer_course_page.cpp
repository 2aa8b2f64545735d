// Answers of the course page's task row and of the competency search, and the competency
// search's offline copies as they are read back: a list `result` becomes task records,
// competency categories with their competencies, and competencies with their children. The
// course page's own offline copies (banner, suggested themes, first course page) go through the
// page as it reads them back.
//
// Holds for the course page: a banner shows exactly when `result` is a non-empty list, with one
// activity per element; one theme per element and at most two theme rows; one course per
// element.
//
// Holds: no record holds a missing child; a competency's copy has a list of its own with the
// same children; the body row of n children is 51 points per pair of children plus 16 (0 for
// none); the offline copy's text is read only when it is JSON within the nesting limit.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/session/LumoUserOfflineCopy.h"
#include "course/page/LumoCourseHeaderTaskInfo.h"
#include "course/page/LumoCourseViewController.h"
#include "foundations/course/records/LumoSearchCompetencyCategoryInfo.h"
#include "foundations/course/records/LumoSearchCompetencyInfo.h"
#include "foundations/course/search/LumoNewSearchCompetencyCell.h"

#include "platform/foundation/values/JsonReader.h"

#include <string_view>

namespace {

void checkCompetency(const LumoSearchCompetencyInfo& competency)
{
    for (const auto& child : competency.subCompetencyInfos)
        FUZZ_CHECK(child != nullptr);
    const auto copy = competency.copyWithZone();
    FUZZ_CHECK(copy != nullptr);
    FUZZ_CHECK(&copy->subCompetencyInfos != &competency.subCompetencyInfos);
    FUZZ_CHECK(copy->subCompetencyInfos == competency.subCompetencyInfos);
    const auto count = competency.subCompetencyInfos.size();
    const double height = LumoNewSearchCompetencyCell::Calculation::checkRowHeightWithInfos(competency.subCompetencyInfos);
    FUZZ_CHECK(height == (count == 0 ? 0.0 : 51.0 * static_cast<double>((count + 1) / 2) + 16));
}

// Every element of a list `result`, read as each of the three readers reads it.
void readResult(const foundation::Json& answer)
{
    const foundation::JsonReader result = foundation::JsonReader(answer)["result"];
    for (const auto& element : result.arrayValue()) {
        const LumoCourseHeaderTaskInfo task(element);
        (void)task.taskTitle.str();
        const auto category = LumoSearchCompetencyCategoryInfo::initWithDictionary(element);
        FUZZ_CHECK(category != nullptr);
        for (const auto& competency : category->competencyInfos) {
            FUZZ_CHECK(competency != nullptr);
            checkCompetency(*competency);
        }
    }
    for (const auto& competency : LumoSearchCompetencyInfo::listWithArray(result.json())) {
        FUZZ_CHECK(competency != nullptr);
        checkCompetency(*competency);
    }
}

// The course page's three offline copies, read back by a page whose view never loads.
void readCoursePageCopies(const foundation::Json& copy)
{
    const foundation::JsonReader result = foundation::JsonReader(copy)["result"];
    const std::size_t elements = result.json().is_array() ? result.json().size() : 0;
    auto page = std::make_shared<LumoCourseViewController>();
    page->afterGetActivityListJson(copy);
    FUZZ_CHECK((page->bannerView() != nullptr) == (elements > 0));
    if (elements > 0)
        FUZZ_CHECK(page->activityInfos.size() == elements);
    page->afterGetSuggestThemeListJson(copy);
    FUZZ_CHECK(page->themeInfos.size() == elements);
    FUZZ_CHECK(page->themeRows() >= 0 && page->themeRows() <= 2);
    page->parseResultWithJson(copy, false);
    FUZZ_CHECK(page->courseInfos.size() == elements);
    for (const auto& course : page->courseInfos)
        FUZZ_CHECK(course != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto accepted = fuzzsupport::acceptedAnswer(data, size))
        readResult(*accepted);
    const std::string_view stored(reinterpret_cast<const char*>(data), size);
    if (const auto copy = LumoUserOfflineCopy::parseStoredAnswer(stored)) {
        FUZZ_CHECK(foundation::nestsWithinLimit(*copy));
        readResult(*copy);
        readCoursePageCopies(*copy);
    }
    fuzzsupport::settle();
    return 0;
}
