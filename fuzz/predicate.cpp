// Values from outside (texts, integers, reals of any bit pattern) formatted into object-store
// predicates and run against the object store's database: a row holding the values is saved,
// then selected, updated and deleted through the predicate. The formats are those the system
// writes; some inputs bring a format of their own, which is only read (formats are the code's,
// and a statement of any text could run as long as it likes).
//
// Holds: a row is found by the predicates that name its own values (equality of the text and of
// the integer, the text inside a LIKE pattern).
#include "fuzz/FuzzSupport.h"

#include "storage/NSObjectDB.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <array>
#include <cstdint>
#include <string>

struct FuzzNote : foundation::Object {
    LUMO_OBJECT(FuzzNote)
    foundation::Text title;
    foundation::Number count;
    foundation::Number ratio;
};
BOOST_DESCRIBE_STRUCT(FuzzNote, (foundation::Object), (title, count, ratio))

namespace {

using Argument = LumoPredicate::Argument;

// Formats as the system writes them; `finds` says which argument kind makes the row match.
struct Format {
    const char* text;
    Argument::Kind finds;
};
constexpr std::array<Format, 14> kFormats{{
    {"title = '%@'", Argument::Kind::Text},
    {"title LIKE '%%%@%%'", Argument::Kind::Text},
    {"title = %@", Argument::Kind::Text},
    {"count = %lld", Argument::Kind::Integer},
    {"count = '%@'", Argument::Kind::Integer},
    {"count = %@", Argument::Kind::Integer},
    {"count = %d AND title = '%@'", Argument::Kind::None},
    {"count > %u OR ratio < %f", Argument::Kind::None},
    {"ratio = %g", Argument::Kind::None},
    {"title = '%s' OR title = '%@'", Argument::Kind::None},
    {"title IN ('%@', '%@', %@)", Argument::Kind::None},
    {"count = %i ORDER BY", Argument::Kind::None},
    {"title LIKE '%@%%' AND count >= %ld", Argument::Kind::None},
    {"(title = '%@' OR count = %qd) AND ratio <> %e", Argument::Kind::None},
}};

Argument argumentOf(Argument::Kind kind, const std::string& text, std::int64_t integer, double real)
{
    switch (kind) {
    case Argument::Kind::Text:
        return Argument(text);
    case Argument::Kind::Integer:
        return Argument(integer);
    case Argument::Kind::Real:
        return Argument(real);
    case Argument::Kind::None:
        break;
    }
    return Argument();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input input(data, size);
    static const bool tableMade = [] {
        NSObjectDB::createTable<FuzzNote>();
        return true;
    }();
    (void)tableMade;

    const std::uint8_t choice = input.byte();
    const Format* known = choice < 0xE0 ? &kFormats[choice % kFormats.size()] : nullptr;
    std::array<Argument::Kind, 3> kinds{};
    for (auto& kind : kinds)
        kind = static_cast<Argument::Kind>(input.choose(4));
    const std::string text = input.text();
    const auto integer = static_cast<std::int64_t>(input.integer64());
    const double real = input.real();
    if (!known) {
        const std::string format = input.rest();
        LumoPredicate::predicateWithFormat(format, argumentOf(kinds[0], text, integer, real),
            argumentOf(kinds[1], text, integer, real), argumentOf(kinds[2], text, integer, real));
        return 0;
    }
    const std::string format = known->text;

    FuzzNote note;
    note.title = text;
    note.count = foundation::Number(static_cast<long long>(integer));
    note.ratio = foundation::Number(real);
    NSObjectDB::saveWithIfError(note);

    const auto predicate = LumoPredicate::predicateWithFormat(format, argumentOf(kinds[0], text, integer, real),
        argumentOf(kinds[1], text, integer, real), argumentOf(kinds[2], text, integer, real));
    const auto rows = NSObjectDB::selectWithPredicate<FuzzNote>(predicate, "", [](const LumoDBError&) {});
    if (known->finds != Argument::Kind::None && kinds[0] == known->finds)
        FUZZ_CHECK(rows && rows->size() == 1);

    NSObjectDB::updateWithPredicate(note, predicate, [](const LumoDBError&) {});
    const auto removal = LumoPredicate::predicateWithFormat("WHERE " + format, argumentOf(kinds[0], text, integer, real),
        argumentOf(kinds[1], text, integer, real), argumentOf(kinds[2], text, integer, real));
    NSObjectDB::deleteWithPredicate<FuzzNote>(removal, [](const LumoDBError&) {});
    NSObjectDB::deleteWithPredicate<FuzzNote>(LumoPredicate());
    return 0;
}
