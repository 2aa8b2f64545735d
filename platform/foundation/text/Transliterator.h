#pragma once

// Script conversion through ICU's transforms: Chinese (Han) to Latin by its Mandarin reading
// and removal of diacritic marks, as the pinyin index uses them ("张三" -> "zhāng sān" ->
// "zhang san"). A transliterator may be used from several threads.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class Transliterator {
public:
    // An ICU transform identifier such as "Han-Latin" or "Any-Latin; Latin-ASCII"; nothing
    // when ICU does not know it.
    static std::optional<Transliterator> create(std::string_view identifier);

    std::string transform(std::string_view text) const;

    // Mandarin readings in Latin letters with tone marks ("中文" -> "zhōng wén").
    static std::string toLatin(std::string_view text);
    // Diacritic marks removed ("zhōng" -> "zhong").
    static std::string stripDiacritics(std::string_view text);

private:
    struct Impl;
    explicit Transliterator(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

} // namespace foundation
