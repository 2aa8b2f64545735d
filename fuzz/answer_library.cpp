// Materials answers as the materials screens read them: a list `result` becomes library items,
// upload tags and top contributors; a dictionary `result` becomes the material's details (as the
// detail screen loads them) and the storage signing record of an upload.
//
// Holds: every item, tag, contributor and signing record holds no JSON null; a contributor's
// counts are decimal texts, never empty; an item's tags exist only when the entry sent some.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "foundations/library/LumoGrassRootsLibraryInfo.h"
#include "foundations/library/LumoGrassRootsUploadOSSSignatureInfo.h"
#include "foundations/library/LumoMySpaceUploadFileTagInfo.h"
#include "library/LumoGrassRootsTopInfo.h"

#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/foundation/values/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
    for (const auto& element : result.arrayValue()) {
        const auto item = LumoGrassRootsLibraryInfo::initWithDictionary(element);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*item));
        if (!foundation::JsonReader(element)["classifyList"].isArray())
            FUZZ_CHECK(item->classifyList.empty());
        for (const auto& tag : item->classifyList)
            FUZZ_CHECK(tag != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*LumoMySpaceUploadFileTagInfo::initWithDictionary(element)));
        const auto top = LumoGrassRootsTopInfo::initWtihDictionary(element);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*top));
        for (const auto* count : {&top->shareCount, &top->libraryCount, &top->appraiseCount, &top->coinCount})
            FUZZ_CHECK(!count->str().empty());
    }
    if (result.isDictionary()) {
        const auto details = LumoCourseDetailsInfo::initWithDictionary(result.json());
        (void)details->ossState;
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*LumoGrassRootsUploadOSSSignatureInfo::initDictionary(result.json())));
    }
    return 0;
}
