#pragma once

// The help centre's records: one article (HelpCenterInfo) and one section of articles
// (HelpCenterSectionInfo, its title from `categoryLabel` and one article per entry of `items`,
// in the answer's order). A JSON null becomes "" or 0; a missing key leaves the field absent;
// an entry that is not a dictionary gives an empty article.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class HelpCenterInfo : public foundation::Object {
    LUMO_OBJECT(HelpCenterInfo)
public:
    foundation::Number helpId;
    foundation::Text categoryLabel;
    foundation::Text title;
    // The article's body as HTML.
    foundation::Text content;
    foundation::Number seqNo;
    foundation::Number modDate;

    HelpCenterInfo() = default;
    explicit HelpCenterInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(HelpCenterInfo, (foundation::Object), (helpId, categoryLabel, title, content, seqNo, modDate))

class HelpCenterSectionInfo : public foundation::Object {
    LUMO_OBJECT(HelpCenterSectionInfo)
public:
    foundation::Text title;
    std::vector<std::shared_ptr<HelpCenterInfo>> helpCenterInfos;

    HelpCenterSectionInfo() = default;
    explicit HelpCenterSectionInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(HelpCenterSectionInfo, (foundation::Object), (title, helpCenterInfos))
