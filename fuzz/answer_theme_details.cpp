// Theme answers as the theme screens read them: a dictionary `result` becomes a theme's details
// with its stages and their courses, a list `result` the topicals of a theme list (with the
// count under `size`) and the series of the theme search.
//
// Holds: every stage and course of the details is there, one record per element of the lists
// the answer gives; the teacher row is shown only for a column with a teacher; a theme list has
// one record per element of `result`, a series one topical per element of its `topicals`.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/themes/LumoThemeInfo.h"
#include "foundations/themes/LumoThemeSeriesInfo.h"
#include "themes/LumoThemeDetailsInfo.h"

#include "platform/foundation/values/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader answer(*accepted);
    const foundation::JsonReader result = answer["result"];

    const auto details = LumoThemeDetailsInfo::initWithDictionary(result.json());
    FUZZ_CHECK(details->sectionInfos.size() == result["stageLs"].arrayValue().size());
    for (std::size_t i = 0; i < details->sectionInfos.size(); ++i) {
        const auto& stage = details->sectionInfos[i];
        FUZZ_CHECK(stage != nullptr);
        FUZZ_CHECK(stage->courseInfos.size() == result["stageLs"].at(i)["courseLs"].arrayValue().size());
        for (const auto& course : stage->courseInfos)
            FUZZ_CHECK(course != nullptr);
    }
    if (details->showsTeacher())
        FUZZ_CHECK(details->type == LumoThemeInfo::kTypeColumn && details->teacherId.integerValue() >= 1);

    (void)answer["size"].integerValue();
    std::size_t topicals = 0;
    for (const auto& element : result.arrayValue()) {
        const auto topical = LumoThemeInfo::initWithDictionary(element);
        (void)topical->name.str();
        ++topicals;
        const LumoThemeSeriesInfo series(element);
        FUZZ_CHECK(series.themeInfos().size() == foundation::JsonReader(element)["topicals"].arrayValue().size());
        (void)series.seriesName().str();
    }
    FUZZ_CHECK(topicals == result.arrayValue().size());
    fuzzsupport::settle();
    return 0;
}
