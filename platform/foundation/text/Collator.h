#pragma once

// Locale-aware comparison of texts (ICU collation), as a localised sort uses it: in a Chinese
// locale Han characters order by their pinyin. A collator may be used from several threads.
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

class Collator {
public:
    // An ICU locale name ("zh", "zh_CN", "en"); empty means the device locale (device()).
    explicit Collator(std::string_view locale = {});

    // The collator of the device locale ("zh_CN" unless setDeviceLocale changed it).
    static const Collator& device();
    static void setDeviceLocale(std::string_view locale);

    // Negative, 0 or positive.
    int compare(std::string_view a, std::string_view b) const;
    bool less(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

private:
    std::shared_ptr<const void> collator_;
};

} // namespace foundation
