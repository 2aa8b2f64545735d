/*
 * Gathers helpers that mostly turn their arguments straight into a result, while a few reach the
 * window, the settings store or the session. The toasts share one path: toastLabel repairs and
 * measures the text, the caller lays out a content view, and showToast puts it on the window and
 * schedules its hiding. Anonymous names and avatars both start from nickNameIndex, and the
 * object-type conversions read one table in opposite directions. Posting limits need setTimeCache
 * and isBeyondLimiteTime to use the same shifted clock, which localShiftedNow supplies.
 */
#include "app/common/LumoCommonMethod.h"

#include "app/common/LumoShellHooks.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoFileData.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/LumoRandom.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/text/Regex.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "storage/LumoUserDefaults.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <array>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// A code's position is its number, from "KS" at 0 to "HD" at 10. Inserting or reordering entries
// changes what both conversions answer.
constexpr std::array<std::string_view, 11> kObjectTypeCodes{
    "KS", "LX", "DY", "TP", "CP", "KC", "CJ", "GG", "LINK", "LOGIN", "HD"};

// Paired by position with kNameNouns: one index picks from both, so the arrays must keep the same
// length. Only this array's size is used for the range of the index.
constexpr std::array<std::string_view, 13> kNameAdjectives{"率真的", "踏实的", "聪慧的", "正直的", "热情的", "勤奋的",
    "可靠的", "谨慎的", "谦逊的", "好学的", "大方的", "认真的", "认真的"};
constexpr std::array<std::string_view, 13> kNameNouns{
    "小熊", "海豚", "松鼠", "白鸽", "小鹿", "企鹅", "蜜蜂", "考拉", "熊猫", "海鸥", "骏马", "孔雀", "飞鱼"};

// Looked up by value, so the order here has no effect.
constexpr std::array<long long, 6> kDownloadableTypes{1, 2, 3, 4, 5, 9};

constexpr double kToastFontSize = 16;
constexpr double kToastSideMargins = 80;
constexpr double kToastIconSize = 18;
constexpr double kToastIconLabelX = 25;

// A label sized to fit its text wrapped at the width; a fixed-width label keeps the width.
std::shared_ptr<kit::Label> resizeLabel(
    std::string_view text, double width, const graphics::Font& font, bool fixedWidth)
{
    auto label = std::make_shared<kit::Label>();
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setText(std::string(text));
    // Font and text are set before measuring because the fitted size depends on them. The height
    // of 1e6 leaves the wrapped text all the room it needs, so only the width limits it.
    const auto fitted = label->sizeThatFits({width, 1e6});
    label->setFrame({0, 0, fixedWidth ? width : fitted.width, fitted.height});
    return label;
}

std::shared_ptr<kit::Label> toastLabel(std::string_view text)
{
    // The repair has to precede resizeLabel, so that measuring and drawing see the same valid
    // text.
    const auto safe = LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString(foundation::shownText(text));
    // On a screen 320 wide the text wraps at 240. As the width isn't fixed, a short text gives a
    // narrower label.
    auto label = resizeLabel(
        safe, kit::Screen::main().size().width - kToastSideMargins, graphics::Font::system(kToastFontSize), false);
    label->setTextColor(graphics::Color::white());
    return label;
}

// Shows a toast with the custom view on the application's window.
void showToast(const std::shared_ptr<kit::View>& content)
{
    auto window = LumoShellHooks::applicationWindow();
    if (!window)
        return;
    auto hud = kit::ProgressHUD::showAddedTo(*window, true);
    hud->setMode(kit::ProgressHUD::Mode::CustomView);
    hud->setCustomView(content);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, LumoCommonMethod::kToastDuration);
}

// Some callers pass patterns without ^ and $, so they rely on Regex::matches covering the whole
// text and not just a part. The pattern is compiled anew on each call.
bool wholeMatch(std::string_view pattern, std::string_view text)
{
    const foundation::Regex regex(pattern);
    return regex.matches(text);
}

// Judges one user-perceived character, given as UTF-16 units, by its first code point, or by a
// keycap mark in second place. isContainsEmoji does the splitting.
bool isEmojiSequence(std::u16string_view units)
{
    if (units.empty())
        return false;
    const char32_t h = units[0];
    if (h >= 0xD800 && h <= 0xDBFF) {
        if (units.size() < 2)
            return false;
        // Joins a surrogate pair into its code point: 0xD83D 0xDE00 gives 0xF400 + 0x200 + 0x10000
        // = 0x1F600, which lies in the accepted range.
        const char32_t code = (h - 0xD800) * 0x400 + (char32_t(units[1]) - 0xDC00) + 0x10000;
        return code >= 0x1D000 && code <= 0x1F77F;
    }
    if ((h >= 0x2100 && h <= 0x27FF && h != 0x263B) || (h >= 0x2B05 && h <= 0x2B07) || (h >= 0x2934 && h <= 0x2935)
        || (h >= 0x3297 && h <= 0x3299))
        return true;
    for (char32_t single : {0x00A9, 0x00AE, 0x231A, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55, 0x3030, 0x303D})
        if (h == single)
            return true;
    // U+20E3 is the enclosing keycap, so "1" directly followed by it counts although "1" alone
    // doesn't.
    return units.size() >= 2 && units[1] == 0x20E3;
}

std::string demangledName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. The returned
    // string is a copy made before that memory is released.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The controller is of the named class or derives from it (reflected classes), or its type has
// that name (others).
bool isKindOfClassNamed(const kit::ViewController& controller, std::string_view className)
{
    if (const auto* object = dynamic_cast<const foundation::Object*>(&controller)) {
        for (const auto* cls = &object->objectClass(); cls; cls = cls->superclass())
            if (cls->name() == className)
                return true;
        // A reflected object is decided by its class chain alone and doesn't go on to the
        // type-name comparison, which would miss base classes.
        return false;
    }
    return demangledName(typeid(controller)) == className;
}

// Offers a random index from 0 to 12 and lets the shell hook decide which index the user really
// gets. Names and avatars agree only as long as the hook answers the same index for the same user.
long long nickNameIndex(const foundation::Number& userId)
{
    const long long proposed = LumoCommonMethod::getRandomNumber(0, static_cast<long long>(kNameAdjectives.size()) - 1);
    const long long index = LumoShellHooks::nickNameIndex(userId, proposed);
    // The index goes straight into both name arrays, so an answer outside 0 to 12 falls back to 0.
    return index >= 0 && index < static_cast<long long>(kNameAdjectives.size()) ? index : 0;
}

} // namespace

void LumoCommonMethod::alertDisappearMessage(std::string_view text)
{
    auto label = toastLabel(text);
    // The custom view takes the label's measured size, so the toast fits its text.
    auto content = std::make_shared<kit::View>(kit::Rect{0, 0, label->frame().size.width, label->frame().size.height});
    content->addSubview(label);
    showToast(content);
}

void LumoCommonMethod::alertDisappearMessage(std::string_view text, std::string_view iconImageName)
{
    auto label = toastLabel(text);
    const auto labelSize = label->frame().size;
    auto content = std::make_shared<kit::View>(kit::Rect{0, 0, labelSize.width + kToastIconSize, labelSize.height});
    auto icon = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kToastIconSize, kToastIconSize});
    icon->setImage(LumoBundleImage::named(iconImageName));
    label->setFrame({kToastIconLabelX, 0, labelSize.width, labelSize.height});
    content->addSubview(icon);
    content->addSubview(label);
    showToast(content);
}

std::shared_ptr<kit::ProgressHUD> LumoCommonMethod::progressHudWith(std::string_view text)
{
    auto window = LumoShellHooks::applicationWindow();
    // Without a window the result is null, so callers must check it before using the overlay.
    if (!window)
        return nullptr;
    auto hud = kit::ProgressHUD::showAddedTo(*window, true);
    hud->setLabelText(std::string(text));
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

void LumoCommonMethod::showAlertViewWithMessage(
    std::string_view text, const std::shared_ptr<kit::AlertDelegate>& delegate)
{
    // The text serves as the title and is shown as given, with an empty message; only the button
    // goes through localization. The delegate is set before the alert is shown.
    auto alert = kit::AlertController::alert(std::string(text), "", LumoLocalizedString::localized("确定"));
    alert->setDelegate(delegate);
    alert->show();
}

void LumoCommonMethod::showAlertViewWithTitle(std::string_view title, std::string_view message,
    const std::shared_ptr<kit::AlertDelegate>& delegate, std::string_view cancelButtonTitle)
{
    // All three texts are looked up as localization keys, unlike the text of
    // showAlertViewWithMessage.
    auto alert = kit::AlertController::alert(LumoLocalizedString::localized(title),
        LumoLocalizedString::localized(message), LumoLocalizedString::localized(cancelButtonTitle));
    alert->setDelegate(delegate);
    alert->show();
}

bool LumoCommonMethod::checkTelNumber(std::string_view text) { return wholeMatch(R"(^1[3-9]\d{9}$)", text); }

bool LumoCommonMethod::validateNumber(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool LumoCommonMethod::checkTel(std::string_view text)
{
    if (wholeMatch("^[A-Za-z0-9]{6,20}+$", text))
        return true;
    auto alert = kit::AlertController::alert("提示", "请输入有效的手机号码", std::string("确定"));
    alert->show();
    return false;
}

bool LumoCommonMethod::validateEmail(std::string_view text)
{
    // The part after the last dot must be two to four letters, so an address with a six-letter
    // ending is refused.
    return wholeMatch(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})", text);
}

bool LumoCommonMethod::isLegalNickname(std::string_view text)
{
    // The two alternatives don't mix: two CJK characters pass, but one CJK character followed by a
    // Latin letter fails.
    return wholeMatch("[一-龥]{2,4}|[a-zA-Z]{2,12}", text);
}

// Walks the text by user-perceived characters, so a surrogate pair or a keycap sequence reaches
// isEmojiSequence in one piece. It stops at the first hit. If ICU can't create the iterator the
// answer is false.
bool LumoCommonMethod::isContainsEmoji(std::string_view text)
{
    const auto units = foundation::toUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        return false;
    // This constructor refers to the buffer without copying it, so units must stay alive and
    // unchanged until the loop ends.
    const icu::UnicodeString string(
        false, reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()));
    characters->setText(string);
    // Boundaries are offsets in UTF-16 units, which is why they can slice units directly.
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next())
        if (isEmojiSequence(std::u16string_view(units).substr(
                static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))))
            return true;
    return false;
}

graphics::Size LumoCommonMethod::compressedImageSize(graphics::Size size)
{
    constexpr double kLongestSide = 640;
    const double rw = size.width / kLongestSide;
    const double rh = size.height / kLongestSide;
    // Dividing both sides by the larger ratio keeps the proportions: 1280 x 960 has ratios 2 and
    // 1.5 and becomes 640 x 480. A square takes this branch through >=. When neither ratio exceeds
    // 1 the size is returned as it is, so small images aren't enlarged.
    if (rw > 1 && rw >= rh)
        return {size.width / rw, size.height / rw};
    if (rh > 1 && rh > rw)
        return {size.width / rh, size.height / rh};
    return size;
}

foundation::Bytes LumoCommonMethod::compressedImageDataWithImage(const graphics::Image& image, std::size_t maxSize)
{
    // A null image gives empty data, so callers can get no bytes even with a generous limit.
    if (image.isNull())
        return {};
    const auto drawn = image.resized(compressedImageSize(image.size()), 1);
    return drawn.jpegDataWithin(maxSize);
}

std::string LumoCommonMethod::sourceUrlWithString(const foundation::Value& value)
{
    // Answered before the server address is added; otherwise an empty value would turn into the
    // bare server address.
    if (value.isEmptyValue())
        return "";
    const std::string text = value.stringValue();
    if (text.starts_with("http"))
        return text;
    const auto local = LumoConfig::sharedConfig().localConfig();
    const auto& server = local ? local->localServerConfig : nullptr;
    // Nothing is inserted between the two parts, so any slash has to come from one of them.
    // Without a local or server configuration the text is returned on its own.
    return (server ? server->serverAddress.str() : std::string()) + text;
}

std::optional<foundation::Value::Dictionary> LumoCommonMethod::dictionaryWithPlistPath(std::string_view name)
{
    // The name must be a plain file name, which keeps the lookup directly inside the resources
    // folder: "../x" and "a/b" both give nothing.
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos)
        return std::nullopt;
    const auto bytes
        = LumoFileData::read(foundation::AppFolders::resources() / (std::string(name) + ".plist"),
            foundation::PropertyList::kMaxReadSize);
    if (!bytes)
        return std::nullopt;
    auto value = foundation::PropertyList::decode(*bytes);
    // A list that decodes but has something other than a dictionary at its root, such as an array,
    // counts as absent.
    if (!value || !value->dictionary())
        return std::nullopt;
    return std::move(*value->dictionary());
}

std::string LumoCommonMethod::returnSexHeadName(const foundation::Number& sex)
{
    if (sex == foundation::Number(1))
        return "head_person";
    if (sex == foundation::Number(2))
        return "head_women";
    // Any code other than 1 and 2 ends here.
    return "avatar";
}

graphics::Image LumoCommonMethod::returnSexHead(const foundation::Number& sex)
{
    return LumoBundleImage::named(returnSexHeadName(sex));
}

bool LumoCommonMethod::isCanDownload(const foundation::Number& type)
{
    // An absent type is refused before its integer value is read.
    if (type.isNothing())
        return false;
    return std::ranges::find(kDownloadableTypes, type.integerValue()) != kDownloadableTypes.end();
}

// Scales a length designed for a screen 320 wide: 10 stays 10 there and becomes 24 at a width of
// 768.
double LumoCommonMethod::fixedIpadLength(double length) { return length * kit::Screen::main().size().width / 320; }

std::string LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString(std::string_view text)
{
    // Broken sequences become U+FFFD, so layout never meets them.
    return foundation::isValidUtf8(text) ? std::string(text) : foundation::fromUtf16(foundation::toUtf16(text));
}

bool LumoCommonMethod::checkIsExistPropertyWithObj(const foundation::Object& object, std::string_view name)
{
    return object.objectClass().property(name) != nullptr;
}

std::size_t LumoCommonMethod::getViewControllerIndexWithName(
    std::string_view className, const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers)
{
    // The test lowers i before the body runs, so three screens are visited as 2, 1, 0 and the
    // unsigned index doesn't wrap inside the loop. Null entries are skipped. A result of 0 can
    // mean the first screen or no match, so callers that care must check.
    for (std::size_t i = viewControllers.size(); i-- > 0;)
        if (viewControllers[i] && isKindOfClassNamed(*viewControllers[i], className))
            return i;
    return 0;
}

std::string LumoCommonMethod::IntegerTransformString(long index)
{
    if (index < 0 || index >= static_cast<long>(kObjectTypeCodes.size()))
        return "";
    return std::string(kObjectTypeCodes[static_cast<std::size_t>(index)]);
}

long LumoCommonMethod::StringTransformInteger(std::string_view code)
{
    // The comparison is exact and case-sensitive: "LINK" gives 8, "link" gives kNotFound. Passing
    // kNotFound back to IntegerTransformString gives "".
    const auto found = std::ranges::find(kObjectTypeCodes, code);
    return found == kObjectTypeCodes.end() ? kNotFound : static_cast<long>(found - kObjectTypeCodes.begin());
}

std::vector<std::string> LumoCommonMethod::capitalAlphabets()
{
    std::vector<std::string> letters;
    // Entry i is the character 65 + i, so 0 is "A" and 25 is "Z"; punctuation and the small
    // letters follow. The end at 125 leaves room for the last increment even where char is signed.
    for (char c = 65; c <= 125; ++c)
        letters.emplace_back(1, c);
    return letters;
}

std::string LumoCommonMethod::arrangeAnswers(const std::vector<std::string>& answers, std::string_view separator)
{
    // Each non-empty answer is added with a separator in front: "A", "", "C" with "," build
    // ",A,C", and cutting the first character leaves "A,C".
    std::string joined;
    for (const auto& answer : answers)
        if (!answer.empty())
            joined += std::string(separator) + answer;
    if (joined.empty())
        return joined;
    // Drops the first character (the first separator when it is one character long).
    return foundation::utf16SubstringFrom(joined, 1);
}

long long LumoCommonMethod::getRandomNumber(long long from, long long to) { return LumoRandom::between(from, to); }

std::string LumoCommonMethod::randomNameWithId(const foundation::Number& userId)
{
    // Drawn once and used for both words; two draws could pair words from different positions.
    const auto index = static_cast<std::size_t>(nickNameIndex(userId));
    return std::string(kNameAdjectives[index]) + std::string(kNameNouns[index]);
}

std::string LumoCommonMethod::randomImageNameWithId(const foundation::Number& userId)
{
    // Index 0 to 12 gives "tx5" to "tx17", so an image of each of these names is needed.
    return "tx" + std::to_string(5 + nickNameIndex(userId));
}

foundation::Date LumoCommonMethod::localShiftedNow()
{
    const auto now = foundation::Date::now();
    // The result reads as local wall time if printed as GMT: 12:00 GMT in a zone eight hours ahead
    // becomes 20:00. It is no true instant, so compare it only with times shifted the same way.
    // The offset is the one in force now.
    return now.adding(foundation::TimeZone::device().secondsFromGMT(now));
}

void LumoCommonMethod::setTimeCache(std::string_view entryName, std::string_view key)
{
    // The whole dictionary is read, changed and written back, which is how the other entries
    // survive.
    foundation::Value times(LumoUserDefaults::dictionaryForKey(key));
    times.set(entryName, foundation::Value(localShiftedNow()));
    LumoUserDefaults::setDictionary(std::move(*times.dictionary()), key);
}

bool LumoCommonMethod::isBeyondLimiteTime(double limitSeconds, const std::optional<foundation::Date>& time)
{
    if (!time)
        return true;
    // The stored time must come from the shifted clock too, or the zone offset would distort the
    // limit. The comparison is strict: a time of 1000 with a limit of 60 is still within it at
    // 1060 and beyond it at 1061.
    return time->timeIntervalSince1970() + limitSeconds < localShiftedNow().timeIntervalSince1970();
}

void LumoCommonMethod::logoutRemoveUserDefaults()
{
    LumoUserDefaults::removeLogoutKeys();
    const auto session = LoginResultInfo::sharedLoginResult();
    session->authToken = "";
    session->accessToken = "";
    // The person's own fields leave with the session; the user id stays so the next login can
    // tell whether the user changed.
    for (auto* field : {&session->username, &session->mobile, &session->nickname, &session->avatar, &session->email,
             &session->companyName})
        *field = "";
    // Comes last, so that the archive receives the emptied tokens and fields and not the old ones.
    session->save();
}
