#pragma once

// The red-point counts of the workbench grid. The count answer's result maps a workbench type
// written as text ("14" to "20") to the count the service keeps for the user; ItemRedPoiontVo
// gives each shortcut area one entry {function code, count}: one per type 14 to 20 whose key is
// present, and the reports' sum of 18, 19 and 20 (missing ones counting 0), always present.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ItemRedPoiontVo {
public:
    struct Entry {
        std::string functionCode;
        long long count = 0;
    };

    std::optional<Entry> display;
    std::optional<Entry> patrol;
    std::optional<Entry> sales;
    std::optional<Entry> meeting;
    std::optional<Entry> dayReport;
    std::optional<Entry> weekReport;
    std::optional<Entry> monthReport;
    std::optional<Entry> report;

    // The entries of the result map; a map of another kind gives only the summed report entry.
    static std::shared_ptr<ItemRedPoiontVo> initWithDictionary(const foundation::Json& result);
    // The filled entries, in the order display, patrol, sales, meeting, the three reports and
    // the sum.
    std::vector<Entry> results() const;
};

class LumoWorkbenchItemRedPoiontVo {
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    std::shared_ptr<ItemRedPoiontVo> result;

    // The envelope of the decoded answer; result is always made (from the answer's result map).
    static std::shared_ptr<LumoWorkbenchItemRedPoiontVo> initWithDictionary(const foundation::Json& answer);
};
