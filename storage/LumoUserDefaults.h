#pragma once

// The typed wrapper of the settings store through which the system reads and writes every small
// value that must survive a restart. Every setter writes the store durably before it returns;
// container reads give copies (changing them changes nothing until they are set again), and an
// absent key or a value of another kind reads as an empty container. Objects that are not plain
// values go in as keyed archives and come back only through the archive format: data that is not
// an intact archive of ours reads back as nothing.
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class LumoUserDefaults {
public:
    // Keys of the settings store.
    static constexpr std::string_view kLoginResultInfo = "sYtgiEDUpJXfMVrk"; // archived session record
    static constexpr std::string_view kFirstPageConfig = "TwkcrLXtqKyQBRCx"; // archived first-page answer
    static constexpr std::string_view kModuleConfig = "dQAMzthFULeDLhKL"; // archived module-configuration answer
    static constexpr std::string_view kAppCode = "LumoCacheDataKeyAppCode"; // application (service) code
    static constexpr std::string_view kPersonGroup = "kBPGvNPmxFfobLVe"; // chosen person group id
    static constexpr std::string_view kFontSize = "ZnRPeZnbyZVrgzar"; // font size type 1-4
    static constexpr std::string_view kCourseLeaveSilentUntil = "soWEYgtwixjGWJNj"; // milliseconds since 1970
    static constexpr std::string_view kOrganisationName = "CvRLsGFPVkhBxVeZ";
    static constexpr std::string_view kLaunchNotification = "ABsftgpvVRzeEquC"; // payload that launched the app
    static constexpr std::string_view kCirclePostGroup = "NGCmdigCPRCxYPNf"; // {"id", "publishType"}
    static constexpr std::string_view kShownIntroductionVersions = "VBrJmYCbgjcVMNWZ";
    static constexpr std::string_view kCustomIntroductionShown = "iPvNLtDgCYrhWtWn";
    static constexpr std::string_view kBeaconFetchDate = "fiseit0auUEOSXHswdl"; // archived date
    static constexpr std::string_view kAdvertShowTime = "advertShowTime"; // local-shifted date
    static constexpr std::string_view kPostCommentTime = "postCommentTime";
    static constexpr std::string_view kPostCommentLastContent = "postCommentLastContent";
    static constexpr std::string_view kManageClassNoticeCount = "ManageClassNoticeCount";
    static constexpr std::string_view kManageClassAnswerCount = "ManageClassAnswerCount";
    static constexpr std::string_view kAutoShowUpdate = "autoShowUpdateKey";
    static constexpr std::string_view kAutoShowUpdateTime = "autoShowUpdateTimeKey";

    // The keys that logout removes, in the order it removes them.
    static constexpr std::array<std::string_view, 10> kLogoutRemovedKeys{kFirstPageConfig, kModuleConfig, kPersonGroup,
        kCourseLeaveSilentUntil, kLaunchNotification, kCirclePostGroup, kAdvertShowTime, kPostCommentTime,
        kPostCommentLastContent, kBeaconFetchDate};

    static LumoUserDefaults& sharedUserDefaules();

    static foundation::Value objectForKey(std::string_view key);
    // False when the store could not write its file; it keeps its previous contents then.
    static bool setObject(foundation::Value value, std::string_view key);
    static void removeObjectForKey(std::string_view key);
    static void removeAllObjects();
    // Removes kLogoutRemovedKeys, in order.
    static void removeLogoutKeys();

    // A text as it is, a number in its text form; nothing otherwise.
    static foundation::Text stringForKey(std::string_view key);
    static foundation::Value::Array arrayForKey(std::string_view key);
    static void setArray(foundation::Value::Array array, std::string_view key);
    static foundation::Value::Dictionary dictionaryForKey(std::string_view key);
    static void setDictionary(foundation::Value::Dictionary dictionary, std::string_view key);
    // The distinct members of the stored array.
    static std::vector<foundation::Value> setForKey(std::string_view key);
    static void setSet(const std::vector<foundation::Value>& members, std::string_view key);

    // The archived value; nothing when the key is absent or holds no archive of ours.
    static foundation::Value unArchiveObjectForKey(std::string_view key);
    // The archived record when it is of kind T.
    template <class T>
    static std::shared_ptr<T> unArchiveObjectForKey(std::string_view key)
    {
        foundation::classOf<T>(); // registers T, so the archive can name it
        return std::dynamic_pointer_cast<T>(unArchiveObjectForKey(key).object());
    }
    static bool setArchivedObject(const foundation::Value& object, std::string_view key);
    static std::optional<foundation::Date> unArchiveDateForKey(std::string_view key);
    static void setArchiveDate(foundation::Date date, std::string_view key);
    // The unarchived elements of a stored array of archives; empty when any is not one.
    static foundation::Value::Array unArchiveArrayForKey(std::string_view key);
    static void setArchivedArray(const foundation::Value::Array& objects, std::string_view key);

private:
    LumoUserDefaults() = default;
};
