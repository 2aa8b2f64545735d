// Service answers of the launch advert and of the company news, as the network core reads them:
// the envelope, then the advert's `result` read as an advert and every element of the news
// `result` read as a news item, and through the news list's parse step.
//
// Holds: an advert read from a dictionary keeps an id exactly when the dictionary has the key;
// a news item's pictures are its `url` split at ";"; a type-2 item keeps its own content; the
// news list holds one item per element of an accepted first page.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "activity/Information.h"
#include "activity/InformationViewController.h"
#include "activity/LumoAdvertInfo.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

void readItem(const foundation::Json& element)
{
    const Information item(element);
    const foundation::JsonReader entry(element);
    if (!entry["url"].json().is_string())
        FUZZ_CHECK(item.imageUrlArr.size() <= 1);
    if (item.Type == Information::kTextType)
        FUZZ_CHECK(item.content.str() == entry["content"].text().str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const auto& answer = *accepted;
    const foundation::JsonReader result = foundation::JsonReader(answer)["result"];

    const LumoAdvertInfo advert(result.json());
    if (result.json().is_object())
        FUZZ_CHECK(advert.advertId.isNothing() == !result.contains("activityId"));
    (void)advert.hasTarget();

    if (result.isArray())
        for (const auto& element : result.arrayValue())
            readItem(element);
    else
        readItem(result.json());

    // The list's parse step, before any view is loaded.
    const auto list = std::make_shared<InformationViewController>();
    list->parseResultWithJson(answer, false);
    if (result.isArray() && foundation::JsonReader(answer)["flag"].boolValue())
        FUZZ_CHECK(list->Informations.size() == result.arrayValue().size());
    return 0;
}
