/*
 * Runs ICU transforms over UTF-8 texts. Copies of a Transliterator share one Impl, and so one ICU
 * object and the lock that transform holds while using it. The two static conversions build their
 * transform on first use and keep it for the process; if ICU cannot create it, they return the
 * text unchanged.
 */
#include "platform/foundation/text/Transliterator.h"

#include "platform/foundation/text/IcuSupport.h"

#include <unicode/translit.h>

#include <mutex>

namespace foundation {

struct Transliterator::Impl {
    std::unique_ptr<icu::Transliterator> transliterator;
    std::mutex mutex; // ICU transliterators keep caches that are not safe to share
};

std::optional<Transliterator> Transliterator::create(std::string_view identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(icu_support::unicode(identifier), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !made)
        return std::nullopt;
    auto impl = std::make_shared<Impl>();
    impl->transliterator = std::move(made);
    return Transliterator(std::move(impl));
}

std::string Transliterator::transform(std::string_view text) const
{
    icu::UnicodeString value = icu_support::unicode(text);
    {
        // Conversion to and from UTF-16 stays outside the lock, which covers just the in-place
        // transform.
        std::lock_guard lock(impl_->mutex);
        impl_->transliterator->transliterate(value);
    }
    return icu_support::utf8(value);
}

std::string Transliterator::toLatin(std::string_view text)
{
    static const std::optional<Transliterator> hanToLatin = create("Han-Latin");
    return hanToLatin ? hanToLatin->transform(text) : std::string(text);
}

std::string Transliterator::stripDiacritics(std::string_view text)
{
    // NFD splits "ō" into "o" and a combining mark, the middle step drops the mark, and NFC
    // recomposes what remains.
    static const std::optional<Transliterator> strip = create("NFD; [:Nonspacing Mark:] Remove; NFC");
    return strip ? strip->transform(text) : std::string(text);
}

} // namespace foundation
