// A service answer to the beacon configuration request, as the network core reads it: the
// envelope, the answer model with its devices, each device stored as a row of the beacon table
// and the stored UUIDs read back.
//
// Holds: every device of the answer becomes exactly one stored row, and the listed UUIDs are
// those of the rows that have one.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/session/LumoIBeaconOrgConfigJSONModel.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/values/JsonModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool tables = (AppDelegateManager::shareInstance().setupDB(), true);
    (void)tables;

    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (accepted) {
        auto& manager = AppDelegateManager::shareInstance();
        manager.cleanIBeaconList();
        if (const auto model = foundation::JsonModel::fromJson<LumoIBeaconOrgConfigJSONModel>(*accepted)) {
            manager.insertIBeaconList(*model);
            std::size_t devices = 0;
            if (model->result)
                for (const auto& device : model->result->orgDeviceVoList)
                    devices += device ? 1 : 0;
            const auto rows = LumoCacheDatabase::shareInstance().queryCacheDBAllIBeaconRecordsWithTableName(
                LumoCacheDatabase::DateBaseIBeaconListName);
            FUZZ_CHECK(rows && rows->size() == devices);
            // A device stored without a UUID has none to list.
            std::size_t withUuid = 0;
            for (const auto& row : *rows)
                withUuid += row.uuid.hasValue() ? 1 : 0;
            FUZZ_CHECK(manager.getCacheDBAllUUID().size() == withUuid);
        }
    }
    fuzzsupport::settle();
    return 0;
}
