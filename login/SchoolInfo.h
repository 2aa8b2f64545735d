#pragma once

// A school the user can sign in to: one entry of the organisation search reply, or a record
// built in code (the fixed first row of the school list). Screens keep the records in lists and
// hand the chosen record itself on. A key missing from the entry leaves its field absent; a
// JSON null becomes the empty text.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class SchoolInfo : public foundation::Object {
    LUMO_OBJECT(SchoolInfo)
public:
    foundation::Text orgId;
    foundation::Text orgCode;
    foundation::Text orgName;

    SchoolInfo() = default;
    explicit SchoolInfo(const foundation::Json& dictionary);
    // A record made in code.
    static std::shared_ptr<SchoolInfo> make(const foundation::Text& orgName, const foundation::Text& orgCode);
    // The entries under the reply's top-level "list", in reply order; none without one.
    static std::vector<std::shared_ptr<SchoolInfo>> listOfReply(const foundation::Json& reply);
};
BOOST_DESCRIBE_STRUCT(SchoolInfo, (foundation::Object), (orgId, orgCode, orgName))
