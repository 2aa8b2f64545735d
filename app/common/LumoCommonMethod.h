#pragma once

// Stateless class operations used across the client: toasts, the progress overlay and alerts
// on the application's window (so they stay when screens change), input validators, image
// compression for uploads, absolute resource addresses, the object-type code table, option
// letters, answer joining, anonymous names and avatars, random order and the two-step rate
// limit of posting. Everything runs on the main thread; the code table is built once.
//
// The after-login set-up and the return to the entrance page open screens, so the application
// shell defines them (lumo_shell); the beacon sign-in chain is added by the part that builds it.
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class AlertDelegate;
class ProgressHUD;
class ViewController;
} // namespace kit

class LumoCommonMethod {
public:
    // How long a toast stays, in seconds.
    static constexpr double kToastDuration = 1.618;
    // The platform's not-found index.
    static constexpr long kNotFound = std::numeric_limits<long>::max();

    // --- Toasts, overlay and alerts; nothing happens before the application has a window ---

    // A toast of the text that hides itself after 1.618 s.
    static void alertDisappearMessage(std::string_view text);
    // The same with an 18 x 18 picture at its left.
    static void alertDisappearMessage(std::string_view text, std::string_view iconImageName);
    // The progress overlay with the text as its label; the caller hides it.
    static std::shared_ptr<kit::ProgressHUD> progressHudWith(std::string_view text);
    // An alert titled with the text, with one button "确定".
    static void showAlertViewWithMessage(std::string_view text, const std::shared_ptr<kit::AlertDelegate>& delegate);
    // An alert with a localized title, message and cancel button.
    static void showAlertViewWithTitle(std::string_view title, std::string_view message,
        const std::shared_ptr<kit::AlertDelegate>& delegate, std::string_view cancelButtonTitle);

    // --- Validators: whole-text matches ---

    // A mobile number: 1, then 3 to 9, then nine digits.
    static bool checkTelNumber(std::string_view text);
    // Only the digits 0-9 (the empty text too).
    static bool validateNumber(std::string_view text);
    // 6 to 20 letters and digits; otherwise shows an alert and answers NO.
    static bool checkTel(std::string_view text);
    static bool validateEmail(std::string_view text);
    // 2 to 4 CJK characters or 2 to 12 Latin letters.
    static bool isLegalNickname(std::string_view text);
    static bool isContainsEmoji(std::string_view text);

    // --- Images, resources and small conversions ---

    // JPEG of the image with its longer side at most 640 points, at the first quality from 1.0
    // down to 0.1 that fits the limit (the quality-0.1 data when none does).
    static foundation::Bytes compressedImageDataWithImage(const graphics::Image& image, std::size_t maxSize);
    // The size the image is redrawn at before compression.
    static graphics::Size compressedImageSize(graphics::Size size);
    // An address as it is when it begins with "http", else the server address followed by it.
    static std::string sourceUrlWithString(const foundation::Value& value);
    // A shipped property list (name without ".plist"); nothing when there is none.
    static std::optional<foundation::Value::Dictionary> dictionaryWithPlistPath(std::string_view name);
    // The placeholder avatar for a sex code.
    static graphics::Image returnSexHead(const foundation::Number& sex);
    static std::string returnSexHeadName(const foundation::Number& sex);
    // Course resource types offered for offline download.
    static bool isCanDownload(const foundation::Number& type);
    static double fixedIpadLength(double length);
    static std::string stringByReplaceSomeCrashedUnicodeString(std::string_view text);
    // The object's own class declares a property of that name.
    static bool checkIsExistPropertyWithObj(const foundation::Object& object, std::string_view name);
    // The index of the last screen of the named class or a subclass; 0 when none.
    static std::size_t getViewControllerIndexWithName(
        std::string_view className, const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers);

    // --- Codes and letters ---

    // The object-type code at an index of the table; "" outside 0-10.
    static std::string IntegerTransformString(long index);
    // The index of a code in the table; kNotFound for others.
    static long StringTransformInteger(std::string_view code);
    // The 61 one-character texts of the character codes 65 to 125.
    static std::vector<std::string> capitalAlphabets();

    // --- Answers, random order, anonymous names, rate limits ---

    // The non-empty texts joined by the separator.
    static std::string arrangeAnswers(const std::vector<std::string>& answers, std::string_view separator);
    // From `from` to `to`, both included.
    static long long getRandomNumber(long long from, long long to);
    // A random permutation of a copy of the list; the list itself is left alone.
    template <typename T> static std::vector<T> randomOptionInfos(const std::vector<T>& options)
    {
        std::vector<T> pool(options);
        std::vector<T> result;
        result.reserve(pool.size());
        while (!pool.empty()) {
            const auto k = static_cast<std::size_t>(getRandomNumber(0, static_cast<long long>(pool.size()) - 1));
            result.push_back(std::move(pool[k]));
            pool[k] = std::move(pool.back());
            pool.pop_back();
        }
        return result;
    }
    // The anonymous name and avatar of a user, the same for the user on this device.
    static std::string randomNameWithId(const foundation::Number& userId);
    static std::string randomImageNameWithId(const foundation::Number& userId);
    // Stores the local-shifted now under the entry name in the dictionary under the key,
    // keeping the dictionary's other entries.
    static void setTimeCache(std::string_view entryName, std::string_view key);
    // YES without a time, else when time + limit lies before the local-shifted now.
    static bool isBeyondLimiteTime(double limitSeconds, const std::optional<foundation::Date>& time);
    // Now moved forward by the device zone's offset from GMT.
    static foundation::Date localShiftedNow();

    // --- The signed-in period ---

    // Turns a valid session into the running client: the module configuration, then the
    // recommend pages (when asked), the launch advert, the version check and the tab bar, then
    // the session's background work and the callback. On a failed module configuration only the
    // callback runs. Defined by the application shell.
    static void loginSuccessWithCallback(std::function<void()> callback, bool showsIntroPage);
    // Logout: forgets the user's keys and tokens, runs the end-of-session steps, re-arms the
    // expired-session alert and makes the edition's entrance page the root screen; then the
    // callback. Defined by the application shell.
    static void backToEnterpriseViewWithCallback(std::function<void()> callback);
    // Removes the logout keys of the settings store in order, then empties both tokens and the
    // person's fields (name, mobile, nickname, picture, e-mail, company) of the session and
    // archives it again; the user id, the application code, every other key and the databases
    // stay.
    static void logoutRemoveUserDefaults();
};
