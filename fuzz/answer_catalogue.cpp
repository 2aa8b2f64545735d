// Service answers of the theme catalogue and of activities, as the network core reads them: the
// envelope, then the menu and series models of the mapper converted into series, topicals and
// menu items, and every element of the result read as a topical, a series, an activity, the
// activities of an object and a banner.
//
// Holds: a series keeps one topical per element of its list, in order; the activities of an
// object exist exactly when the answer names them.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/activity/LumoActivityInfo.h"
#include "foundations/activity/LumoActivityManagerInfo.h"
#include "foundations/themes/LumoThemeHeadJSONModel.h"
#include "foundations/themes/LumoThemeItemJSONModel.h"
#include "ui/data/NSObjectJsonModel.h"
#include "ui/lists/LumoScrollMenuInfo.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

void readSeries(const NewSeriesVo& series)
{
    const auto converted = series.toThemeSeriesInfo();
    FUZZ_CHECK(converted->themeInfos().size() == (series.topicals ? series.topicals->size() : 0));
    const auto item = series.getMenuInfo();
    FUZZ_CHECK(item && item->name == converted->seriesName());
}

void readElement(const foundation::Json& element)
{
    const LumoThemeInfo topical(element);
    const LumoThemeSeriesInfo series(element);
    FUZZ_CHECK(series.themeInfos().size() == foundation::JsonReader(element)["topicals"].arrayValue().size());
    const LumoActivityManagerItemInfo activity(element);
    FUZZ_CHECK(!activity.beginTime.isNothing() && !activity.attendTime.isNothing());
    const LumoActivityManagerInfo attached(element);
    FUZZ_CHECK(attached.activityInfos.has_value() == foundation::JsonReader(element).contains("objActVoLs"));
    const LumoActivityInfo banner(element);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const auto& answer = *accepted;

    const auto head = std::dynamic_pointer_cast<LumoThemeHeadJSONModel>(
        NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoThemeHeadJSONModel>(), answer).object());
    if (head && head->result) {
        head->result->getContentFlayType();
        if (head->result->contentInfo)
            for (const auto& series : *head->result->contentInfo)
                if (series)
                    readSeries(*series);
    }
    const auto items = std::dynamic_pointer_cast<LumoThemeItemJSONModel>(
        NSObjectJsonModel::resultObjectToBeanWithClass(foundation::classOf<LumoThemeItemJSONModel>(), answer).object());
    if (items && items->result)
        for (const auto& series : *items->result)
            if (series)
                readSeries(*series);

    const foundation::JsonReader result = foundation::JsonReader(answer)["result"];
    if (result.isArray()) {
        for (const auto& element : result.arrayValue())
            readElement(element);
    } else {
        readElement(result.json());
    }
    return 0;
}
