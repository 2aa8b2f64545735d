// A service answer to the personal centre tab's requests, as the network core reads it: the
// envelope, then its result as person groups (with a stored group to mark), as help sections
// with their articles, and as an upload's stored address.
//
// Holds: no field stays null; one group record per group entry and one section per section entry, each section with
// one article per entry of its items; only the group whose id equals the stored one is marked.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "personal/centre/ClassifyAbilityInfo.h"
#include "personal/help/HelpCenterInfo.h"

#include "platform/foundation/values/JsonReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted =
        fuzzsupport::acceptedAnswer(data, size, LumoAnswerEnvelope::Method::Get, fuzzsupport::Labelled::AsJson);
    if (accepted) {
        const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
        const foundation::Number stored(7);
        const std::string mark = std::string(" (") + ClassifyAbilityInfo::kCurrentMark + ")";
        for (const auto& entry : result.arrayValue()) {
            const ClassifyAbilityInfo group(entry, stored);
            FUZZ_CHECK(!group.abilityName.isNull() && !group.abilityDesc.isNull());
            const bool current = group.abilityId.hasValue() && group.abilityId == stored;
            const std::string& name = group.abilityName.str();
            if (current)
                FUZZ_CHECK(name.size() >= mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0);

            const HelpCenterSectionInfo section(entry);
            FUZZ_CHECK(section.helpCenterInfos.size() == foundation::JsonReader(entry)["items"].arrayValue().size());
            for (const auto& article : section.helpCenterInfos)
                FUZZ_CHECK(article && !article->title.isNull() && !article->content.isNull());
        }
        const auto all = ClassifyAbilityInfo::allGroups(stored);
        FUZZ_CHECK(all->abilityName == ClassifyAbilityInfo::kAllGroupsName);
        // An upload's answer: the stored picture's address as text.
        (void)result.stringValue();
    }
    fuzzsupport::settle();
    return 0;
}
