/*
 * Fixes how loosely typed input is read: JSON values through JsonReader, and numbers and texts
 * through the conversions, Number, Text and Value. The readings do not fail: input that does not
 * fit gives zero, an empty text or nothing, and a number out of range is clamped. A second theme
 * is that absent, null and empty are separate states, which the plain readings merge and the model
 * readings keep apart.
 */
#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <climits>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// One input with the results expected from four readings of it, so a row shows how the same value
// looks as text, integer, real and truth.
struct ReadingCase {
    const char* name;
    Json json; // read as the member "v" of {"v": json}; discarded means the key is absent
    std::string text;
    long long integer;
    double real;
    bool truth;
};

TEST(JsonReaderTest, ReadingsOfEveryKindOfValue)
{
    // The discarded kind marks a missing key, because JSON null is a case of its own in the table.
    const Json absent(Json::value_t::discarded);
    // In "  -3.75e2x" the spaces are skipped and the trailing x ends the reading; the integer
    // reading stops at the point and gives -3, while the real one takes in the exponent and gives
    // -375. "YES" and "true" are true although they read as 0, so truth is not derived from the
    // number alone.
    const ReadingCase cases[] = {
        {"absent", absent, "", 0, 0.0, false},
        {"null", nullptr, "", 0, 0.0, false},
        {"text with leading number", "12abc", "12abc", 12, 12.0, true},
        {"YES", "YES", "YES", 0, 0.0, true},
        {"true", "true", "true", 0, 0.0, true},
        {"one", "1", "1", 1, 1.0, true},
        {"zero", "0", "0", 0, 0.0, false},
        {"NO", "NO", "NO", 0, 0.0, false},
        {"spaced decimal", "  -3.75e2x", "  -3.75e2x", -3, -375.0, true},
        {"overflowing digits", "99999999999999999999", "99999999999999999999", LLONG_MAX, 1e20, true},
        {"1.0 as number", 1.0, "1", 1, 1.0, true},
        {"1.5 as number", 1.5, "1.5", 1, 1.5, true},
        {"negative real", -2.9, "-2.9", -2, -2.9, true},
        {"large integer", 12345678901234LL, "12345678901234", 12345678901234LL, 12345678901234.0, true},
        {"true as JSON", true, "1", 1, 1.0, true},
        {"false as JSON", false, "0", 0, 0.0, false},
        {"list", Json::array({1}), "", 0, 0.0, false},
        {"dictionary", Json::object({{"a", 1}}), "", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        // Adds the row's name to failure messages, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        Json holder = Json::object();
        if (!c.json.is_discarded())
            holder["v"] = c.json;
        JsonReader v = JsonReader(holder)["v"];
        EXPECT_EQ(v.stringValue(), c.text);
        EXPECT_EQ(v.integerValue(), c.integer);
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.real);
        EXPECT_EQ(v.boolValue(), c.truth);
    }
}

TEST(JsonReaderTest, KeysOfNullsAndOtherKindsGiveNothing)
{
    Json answer = Json::parse(R"({"result": null, "list": [1, {"id": 5}], "text": "abc"})");
    JsonReader r(answer);

    // A key looked up in null, a list or a text gives an absent reader, so lookups can be chained
    // without checking each step.
    EXPECT_TRUE(r["result"]["userId"].isAbsent());
    EXPECT_EQ(r["result"]["userId"].integerValue(), 0);
    EXPECT_TRUE(r["result"].isNothing());
    // Null counts as nothing but not as absent: the key was there.
    EXPECT_FALSE(r["result"].isAbsent());
    EXPECT_TRUE(r["list"]["id"].isAbsent());
    EXPECT_TRUE(r["text"]["id"].isAbsent());
    EXPECT_TRUE(r["text"].at(0).isAbsent());
    // The list has two entries, so index 2 is just past the end and reads as absent.
    EXPECT_TRUE(r["list"].at(2).isAbsent());
    EXPECT_EQ(r["list"].at(1)["id"].integerValue(), 5);
    // A value of another kind reads as an empty list or dictionary, so the caller can loop over it
    // directly.
    EXPECT_TRUE(r["result"].arrayValue().is_array());
    EXPECT_TRUE(r["result"].arrayValue().empty());
    EXPECT_TRUE(r["list"].dictionaryValue().is_object());
    EXPECT_EQ(r["list"].arrayValue().size(), 2u);
    EXPECT_EQ(r["list"].count(), 2u);
    // A text has no entries; its three characters are not counted.
    EXPECT_EQ(r["text"].count(), 0u);
    EXPECT_TRUE(r.contains("result"));
    EXPECT_FALSE(r["list"].contains("id"));
}

TEST(JsonReaderTest, ModelReadingsKeepAbsentNullAndEmptyApart)
{
    Json answer = Json::parse(R"({"nothing": null, "empty": "", "count": 3, "digits": "42", "price": "9.5"})");
    JsonReader r(answer);

    // stringValue() gives "" for a missing key, for null and for an empty text alike; text() keeps
    // the three apart.
    EXPECT_TRUE(r["missing"].text().isAbsent());
    EXPECT_TRUE(r["nothing"].text().isNull());
    EXPECT_TRUE(r["empty"].text().hasValue());
    EXPECT_EQ(r["empty"].text(), "");
    EXPECT_EQ(r["count"].text(), "3");

    EXPECT_TRUE(r["missing"].number().isAbsent());
    EXPECT_TRUE(r["nothing"].number().isNull());
    EXPECT_EQ(r["digits"].number(), Number(42));
    // The text "42" becomes a whole number, not a real one.
    EXPECT_EQ(r["digits"].number().kind(), Number::Kind::Integer);
    EXPECT_EQ(r["price"].number(), Number(9.5));
}

TEST(JsonReaderTest, ValueReadingKeepsNumbersAndTextsAsSent)
{
    Json answer = Json::parse(R"({"nothing": null, "count": 3, "digits": "42", "yes": true, "list": [1], "map": {}})");
    JsonReader r(answer);

    EXPECT_TRUE(r["missing"].value().isNothing());
    EXPECT_TRUE(r["nothing"].value().isNull());
    EXPECT_EQ(r["count"].value(), Value(3));
    EXPECT_EQ(r["digits"].value(), Value("42")) << "a text stays a text";
    EXPECT_EQ(r["yes"].value(), Value(true));
    // Lists and dictionaries are not handed out by this reading and give nothing.
    EXPECT_TRUE(r["list"].value().isNothing());
    EXPECT_TRUE(r["map"].value().isNothing());
}

TEST(ConversionsTest, TextFormOfNumbers)
{
    EXPECT_EQ(numberText(1.0), "1");
    // The sign of a negative zero is dropped.
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(0.1), "0.1");
    EXPECT_EQ(numberText(123456789012.0), "123456789012");
    EXPECT_EQ(numberText(1e20), "1e+20");
    EXPECT_EQ(numberText(-7LL), "-7");
    EXPECT_EQ(Number(true).stringValue(), "1");
    EXPECT_EQ(Number().stringValue(), "");
}

TEST(ConversionsTest, NumericReadingsSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(integerValueOf("-99999999999999999999"), LLONG_MIN);
    // 3000000000 is above INT_MAX, 2147483647, and is clamped instead of wrapping to a negative
    // number.
    EXPECT_EQ(intValueOf("3000000000"), INT_MAX);
    EXPECT_EQ(Number(1e300).integerValue(), LLONG_MAX);
    EXPECT_EQ(Number(std::numeric_limits<double>::quiet_NaN()).integerValue(), 0);
    // The largest 64-bit unsigned number is clamped in the signed reading, while the unsigned
    // reading below returns it whole.
    EXPECT_EQ(Number(18446744073709551615ULL).integerValue(), LLONG_MAX);
    EXPECT_EQ(Number(18446744073709551615ULL).unsignedLongLongValue(), 18446744073709551615ULL);
    EXPECT_DOUBLE_EQ(doubleValueOf("1e400"), HUGE_VAL);
    EXPECT_DOUBLE_EQ(doubleValueOf("1e-400"), 0.0);
    EXPECT_DOUBLE_EQ(doubleValueOf(".5"), 0.5);
    EXPECT_DOUBLE_EQ(doubleValueOf("-"), 0.0);
    // Asks whether the whole text is a number, spaces around it allowed; the readings above are
    // content with a leading one.
    EXPECT_TRUE(isNumberText(" 12.5 "));
    EXPECT_FALSE(isNumberText("12abc"));
    EXPECT_FALSE(isNumberText(""));
}

TEST(ValueTest, JsonRoundTripKeepsNullsOrderAndNumberKinds)
{
    // "z" stands before "a" so that sorting the keys would show, and the value of "m" is too large
    // for a signed integer, so it must be kept as unsigned.
    Json json = Json::parse(R"({"z": null, "a": [1, -2, 2.5, true, "x", {"k": null}], "m": 18446744073709551615})");
    Value value = Value::fromJson(json);

    EXPECT_TRUE(value["z"].isNull());
    EXPECT_TRUE(value["missing"].isNothing());
    EXPECT_EQ(value["a"].array()->at(1).integerValue(), -2);
    EXPECT_EQ(value["m"].number()->kind(), Number::Kind::Unsigned);
    EXPECT_EQ(value.toJson(), json);
    // Comparing the dumped text also checks the order of the keys and the way numbers are written.
    EXPECT_EQ(value.toJson().dump(), json.dump());
}

TEST(ValueTest, ConversionsBetweenTextsAndNumbers)
{
    EXPECT_EQ(Value("12abc").numberValue(), Number(12));
    EXPECT_EQ(Value(2.0).textValue(), "2");
    EXPECT_TRUE(Value::null().textValue().isNull());
    EXPECT_TRUE(Value().textValue().isAbsent());
    EXPECT_EQ(Value(Text::null()), Value::null());
    EXPECT_TRUE(Value(Text()).isNothing());
    EXPECT_TRUE(Value(Bytes{1, 2}).textValue().isAbsent());
    // Bytes have no text reading, but in JSON they are written as Base64: 1, 2, 3 becomes "AQID".
    EXPECT_EQ(Value(Bytes{1, 2, 3}).toJson(), "AQID");

    Value dictionary;
    // Setting a key on a value that holds nothing turns it into a dictionary.
    dictionary.set("b", 1);
    dictionary.set("a", "x");
    // Replaces the value but keeps the key's place, so "b" still comes first in the dump.
    dictionary.set("b", 2);
    EXPECT_EQ(dictionary.toJson().dump(), R"({"b":2,"a":"x"})");
    EXPECT_TRUE(dictionary.remove("b"));
    EXPECT_FALSE(dictionary.remove("b"));
}

TEST(TextTest, NothingIsNotTheEmptyText)
{
    Text absent;
    Text null = Text::null();
    Text empty("");

    // str() gives the same empty result for all three states, so telling them apart takes a
    // comparison or a state query.
    EXPECT_EQ(absent.str(), "");
    EXPECT_EQ(null.str(), "");
    EXPECT_FALSE(absent == "");
    EXPECT_FALSE(null == "");
    EXPECT_TRUE(empty == "");
    EXPECT_FALSE(absent == null);
    EXPECT_TRUE(absent.empty() && null.empty() && empty.empty());
}

TEST(NumberTest, EqualityAcrossKinds)
{
    EXPECT_EQ(Number(1), Number(1.0));
    EXPECT_EQ(Number(true), Number(1));
    EXPECT_EQ(Number(5u), Number(5LL));
    // Converted to unsigned, -1 would become exactly this number, so the comparison has to take
    // the sign into account.
    EXPECT_NE(Number(-1), Number(18446744073709551615ULL));
    // A number that is absent equals neither zero nor null.
    EXPECT_NE(Number(), Number(0));
    EXPECT_NE(Number(), Number::null());
    EXPECT_EQ(Number::null(), Number::null());
}

} // namespace
