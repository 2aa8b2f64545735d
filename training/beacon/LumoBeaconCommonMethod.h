#pragma once

// The common operations of the beacon sign-in: the entry of the chain (fetch the organisation's
// beacons, with its retry and stored-beacon fall-back, then ranging and the timer), ranging with
// the chain's blocks, asking for a beacon's sign-in list and signing in to a class. They work on
// the installed LumoRangingBeaconManager and do nothing while none is installed. Main thread.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <string>
#include <vector>

class SignDefineVo;

class LumoBeaconCommonMethod {
public:
    // The entry of the chain. Each entry starts the fetch counter again at 1, so a run of failed
    // entries never loses the fall-back to the stored beacons.
    //   success with UUIDs: counter 1; range them and start the timer (nothing for none);
    //   failure at 1: range the stored beacons once, or with none stored fetch again;
    //   failure later: fetch again while at most kMaxFetches requests went out.
    static void getBlueToothConfigList();
    // Ranges the identifiers; the first beacon seen asks for its sign-in list (UUID in upper case).
    static void startRangingByUuids(const std::vector<std::string>& uuids);
    // Keeps the UUID as the manager's, asks the service for its sign-ins and shows them in the
    // sign-in list; an empty list, a failure or an unreadable answer shows nothing.
    static void getBuleToothSignInListForDeviceUuid(const std::string& uuid);
    // Signs the user in with a loading overlay; the answer's message shows for 3 s, and an
    // accepted sign-in posts NotificationScanIbeaconForResult with result.params.classId.
    static void signInClassByClassId(const foundation::Value& classId, const foundation::Value& signDefineId);
    // The sign-ins of a sign-in list answer, in its order; none when it cannot be read.
    static std::vector<std::shared_ptr<SignDefineVo>> signDefinesOfAnswer(const foundation::Json& answer);
    // Stops the prompts of the beacon for the user; the answer is not read.
    static void ignoreByDeviceUuid(const std::string& uuid);

private:
    // One fetch of the chain with the current counter.
    static void fetchBlueToothConfigList();
};
