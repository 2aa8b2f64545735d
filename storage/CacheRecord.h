#pragma once

// Helpers shared by the row records of the cache database: reading a text field from a
// dictionary, and filling absent fields with "NONE" before a row is written.
#include "platform/foundation/Json.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace storage {

// The text written for an absent value, and read back as no value.
inline constexpr std::string_view kNoneText = "NONE";

// The text under the key: a text as it is, a number in its text form; nothing otherwise.
std::optional<std::string> textForKey(const foundation::Json& dictionary, std::string_view key);

// The leading integer of a text (after blanks, with an optional sign); 0 when there is none.
std::int64_t integerValueOf(std::string_view text);

// Sets every absent text field that the record's own class declares to "NONE". The record must be
// described with BOOST_DESCRIBE_STRUCT.
template <class Record>
void fillAbsentFields(Record& record)
{
    using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        auto& field = record.*member.pointer;
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::optional<std::string>>) {
            if (!field)
                field = std::string(kNoneText);
        } else if constexpr (std::is_same_v<Field, foundation::Json>) {
            if (field.is_null())
                field = std::string(kNoneText);
        }
    });
}

} // namespace storage
