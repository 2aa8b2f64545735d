#pragma once

// What the object store keeps on a record that opts in, by deriving from this beside
// foundation::Object: the executor of its last object operation and a file path of its owner's.
//
// execute() always makes a new executor for the store's database file as it is now and keeps it,
// replacing whatever setExecute() kept, so a kept executor never sends the record's statements
// anywhere else. The store never reads filePath.
#include "storage/LumoDBDataExecute.h"

#include "platform/foundation/values/Text.h"

#include <optional>
#include <utility>

class NSObjectDBState {
public:
    LumoDBDataExecute execute();
    void setExecute(LumoDBDataExecute execute) { execute_ = std::move(execute); }
    // The executor kept last; nothing before the first execute() or setExecute().
    const std::optional<LumoDBDataExecute>& keptExecute() const { return execute_; }

    const foundation::Text& filePath() const { return filePath_; }
    void setFilePath(const foundation::Text& path) { filePath_ = path; }

protected:
    NSObjectDBState() = default;
    NSObjectDBState(const NSObjectDBState&) = default;
    NSObjectDBState& operator=(const NSObjectDBState&) = default;
    ~NSObjectDBState() = default;

private:
    std::optional<LumoDBDataExecute> execute_;
    foundation::Text filePath_;
};
