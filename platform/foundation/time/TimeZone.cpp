/*
 * Resolves zone identifiers to ICU zones through a process-wide cache and keeps the device zone of
 * the process. A TimeZone carries just its identifier, and an offset query looks the ICU object up
 * again. The device identifier is detected when device() first needs it and kept until setDevice()
 * replaces or clears it.
 */
#include "platform/foundation/time/TimeZone.h"

#include "platform/foundation/text/IcuSupport.h"

#include <map>
#include <memory>
#include <mutex>

namespace foundation {
namespace icu_support {

// The pointer stays valid for the whole process, since entries are never removed and the map is
// never destroyed. Null means unknown, and such identifiers are not cached.
const icu::TimeZone* zone(const std::string& identifier)
{
    static std::mutex mutex;
    static auto* zones = new std::map<std::string, std::unique_ptr<icu::TimeZone>, std::less<>>();
    std::lock_guard lock(mutex);
    if (auto it = zones->find(identifier); it != zones->end())
        return it->second.get();
    std::unique_ptr<icu::TimeZone> made(icu::TimeZone::createTimeZone(unicode(identifier)));
    icu::UnicodeString id;
    // ICU answers an unknown identifier with a placeholder zone rather than null, so the ID has to
    // be checked.
    if (!made || made->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return nullptr;
    const icu::TimeZone* result = made.get();
    zones->emplace(identifier, std::move(made));
    return result;
}

} // namespace icu_support

namespace {

struct DeviceZone {
    std::mutex mutex;
    std::string identifier;
};

DeviceZone& deviceZone()
{
    static auto* device = new DeviceZone();
    return *device;
}

std::string machineZone()
{
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host)
        host->getID(id);
    std::string identifier = icu_support::utf8(id);
    return identifier.empty() || !icu_support::zone(identifier) ? "GMT" : identifier;
}

} // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier)
{
    std::string id(identifier);
    if (id.empty() || !icu_support::zone(id))
        return std::nullopt;
    return TimeZone(std::move(id));
}

TimeZone TimeZone::gmt() { return TimeZone("GMT"); }

TimeZone TimeZone::device()
{
    auto& device = deviceZone();
    std::lock_guard lock(device.mutex);
    // machineZone() takes the cache mutex while this one is held, so zone() must never call back
    // into device().
    if (device.identifier.empty())
        device.identifier = machineZone();
    return TimeZone(device.identifier);
}

void TimeZone::setDevice(std::string_view identifier)
{
    auto& device = deviceZone();
    std::string id(identifier);
    if (!id.empty() && !icu_support::zone(id))
        return;
    std::lock_guard lock(device.mutex);
    device.identifier = id;
}

int TimeZone::secondsFromGMT(Date date) const
{
    const icu::TimeZone* zone = icu_support::zone(identifier_);
    if (!zone)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    // Both parts come back in milliseconds: 28800000 + 0 for Asia/Shanghai gives 28800 seconds.
    zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

} // namespace foundation
