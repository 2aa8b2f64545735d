/*
 * Compares UTF-8 texts through an ICU collator and keeps one shared collator for the device
 * locale. That one is made on first use or replaced by setDeviceLocale(), both under a mutex.
 */
#include "platform/foundation/text/Collator.h"

#include <unicode/coll.h>

#include <mutex>

namespace foundation {
namespace {

struct Device {
    std::mutex mutex;
    const Collator* collator = nullptr; // replaced ones are kept: callers may still hold them
};

Device& device()
{
    static auto* d = new Device();
    return *d;
}

constexpr const char* kDefaultDeviceLocale = "zh_CN";

} // namespace

Collator::Collator(std::string_view locale)
{
    std::string name(locale.empty() ? kDefaultDeviceLocale : locale);
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale(name.c_str()), status));
    // On failure collator_ stays null, which compare() takes as the sign to order by bytes.
    if (U_SUCCESS(status) && made)
        collator_ = std::move(made);
}

const Collator& Collator::device()
{
    auto& d = foundation::device();
    std::lock_guard lock(d.mutex);
    if (!d.collator)
        d.collator = new Collator(kDefaultDeviceLocale);
    return *d.collator;
}

void Collator::setDeviceLocale(std::string_view locale)
{
    auto& d = foundation::device();
    // Built before the lock is taken, so callers of device() do not wait for ICU to load the
    // locale.
    const Collator* made = new Collator(locale);
    std::lock_guard lock(d.mutex);
    d.collator = made;
}

int Collator::compare(std::string_view a, std::string_view b) const
{
    const auto* collator = static_cast<const icu::Collator*>(collator_.get());
    // Plain byte order: "a" (97) comes after "B" (66) here.
    if (!collator)
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

} // namespace foundation
