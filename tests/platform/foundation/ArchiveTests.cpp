/*
 * Sends records, JSON and dates through the keyed archiver and back, and checks what is refused.
 * An archive is itself a property list, which lets a test turn one into XML text, alter a piece of
 * it and feed it back to the reader. Failure is reported by value: empty bytes when archiving, a
 * Value that is nothing or a null pointer when reading.
 */
#include "ReflectionModels.h"

#include "platform/foundation/JsonModel.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Strings.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// Builds a record whose fields sit at the awkward ends of their types: level is below the 32-bit
// range, serial is above the largest signed 64-bit number, and the texts cover empty and null.
// groupName is left unset on purpose of the round trip, which expects it back as absent, not null.
std::shared_ptr<TestMemberInfo> sampleMember()
{
    auto member = std::make_shared<TestMemberInfo>();
    member->Id = 7;
    member->nickName = "张三";
    member->realName = "";
    member->avasterURL = Text::null();
    member->level = -5000000000LL;
    member->serial = 18000000000000000000ULL;
    member->isSelected = true;
    member->ratio = 0.1;
    member->tags = JsonList(Json::parse(R"([1, null, "x"])"));
    member->blob = {0, 1, 2, 255};
    member->photo = std::make_shared<EncodedImage>(Bytes{0x89, 'P', 'N', 'G'});
    member->born = Date(1462665600.25);
    member->anything = Json::parse(R"({"k": [true]})");
    member->departmentId = Number::null();
    member->leader = std::make_shared<TestPersonInfo>();
    member->leader->nickName = "Ann";
    member->friends = {std::make_shared<TestPersonInfo>()};
    member->labels = {Text("a"), Text::null()};
    return member;
}

// The archive as XML text, for making foreign variants of it.
std::string xmlOf(const Bytes& archive)
{
    // Both results are dereferenced unchecked, so the argument must be an archive that decodes.
    auto value = PropertyList::decode(archive);
    return textOf(*PropertyList::encode(*value, PropertyList::Format::Xml));
}

TEST(KeyedArchiveTest, RecordRoundTrip)
{
    auto member = sampleMember();
    Bytes data = KeyedArchiver::archivedData(Value(member));
    ASSERT_FALSE(data.empty());

    auto restored = KeyedUnarchiver::unarchiveObject<TestMemberInfo>(data);
    ASSERT_TRUE(restored);
    // Compares the records as a whole; the single checks after it cover differences the JSON form
    // may not carry, such as absent against null.
    EXPECT_EQ(JsonModel::toJson(*restored), JsonModel::toJson(*member));
    EXPECT_EQ(restored->nickName, "张三");
    EXPECT_TRUE(restored->realName.hasValue());
    EXPECT_TRUE(restored->avasterURL.isNull());
    EXPECT_TRUE(restored->departmentId.isNull());
    EXPECT_TRUE(restored->groupName.isAbsent());
    EXPECT_EQ(restored->level, -5000000000LL);
    EXPECT_EQ(restored->serial, 18000000000000000000ULL);
    EXPECT_EQ(restored->born, Date(1462665600.25));
    EXPECT_EQ(restored->photo->pngData(), member->photo->pngData());
    EXPECT_TRUE(restored->labels[1].isNull());
    // A record asked for as a base class is fine; as an unrelated class it is nothing.
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObject<TestPersonInfo>(data));
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObject<TestPlainInfo>(data));
}

TEST(KeyedArchiveTest, JsonAnswersAndDatesRoundTrip)
{
    // The big member is the largest unsigned 64-bit number, which neither a signed integer nor a
    // double can hold exactly. Nulls stand both as members and as a list element, and must survive
    // in both places.
    Json answer = Json::parse(R"({"flag": true, "result": {"svcCode": "abc", "org": null, "list": [1, 2.5, null],
        "big": 18446744073709551615, "neg": -3, "empty": {}, "none": []}, "msg": null})");
    Value restored = KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(Value::fromJson(answer)));
    EXPECT_EQ(restored.toJson().dump(), answer.dump());

    Value date = KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(Value(Date(1e10))));
    ASSERT_TRUE(date.date());
    EXPECT_EQ(*date.date(), Date(1e10)); // beyond the property list's own date range
    EXPECT_EQ(KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(Value(Date(-1.5)))), Value(Date(-1.5)));
}

TEST(KeyedArchiveTest, RecordsThatDoNotOptInCannotBeArchived)
{
    auto plain = std::make_shared<TestPlainInfo>();
    EXPECT_TRUE(KeyedArchiver::archivedData(Value(plain)).empty());
    auto member = sampleMember();
    member->anything = nullptr;
    // One record that cannot be archived makes the whole array fail; it is not dropped while the
    // rest is saved.
    EXPECT_TRUE(KeyedArchiver::archivedData(Value(Value::Array{Value(member), Value(plain)})).empty());
    EXPECT_TRUE(KeyedArchiver::archivedData(Value()).empty());
}

TEST(KeyedArchiveTest, ForeignOrDamagedDataDecodesToNothing)
{
    Bytes archive = KeyedArchiver::archivedData(Value(sampleMember()));
    std::string xml = xmlOf(archive);
    auto decodeXml = [](const std::string& text) { return KeyedUnarchiver::unarchive(bytesOf(text)); };
    // Shows that the unaltered XML form is readable, so a refusal below is due to the alteration
    // and not to the format.
    ASSERT_TRUE(decodeXml(xml).object());

    // Each variant breaks one thing. The last one matches the text from the integer up to the
    // class name, because a bare integer 1 also stands in the tags list and would be changed with
    // it; its tabs and line breaks must match the encoder's layout.
    const std::string variants[] = {
        replaceAll(xml, "TestMemberInfo", "UnknownInfo"), // a class nobody registered
        replaceAll(xml, "TestMemberInfo", "TestPlainInfo"), // registered, but not archivable
        replaceAll(xml, "LumoKeyedArchiver", "OtherArchiver"), // someone else's archive
        replaceAll(xml, "<string>张三</string>", "<array><integer>1</integer></array>"), // a field that cannot fit
        replaceAll(xml, "<integer>1</integer>\n\t\t</dict>\n\t\t<string>TestMemberInfo",
            "<integer>9</integer>\n\t\t</dict>\n\t\t<string>TestMemberInfo"), // an unknown tag
    };
    for (const auto& variant : variants) {
        // A replacement that matched nothing would leave the archive whole, so this stops the test
        // there.
        ASSERT_NE(variant, xml);
        EXPECT_TRUE(decodeXml(variant).isNothing()) << variant;
    }

    EXPECT_TRUE(KeyedUnarchiver::unarchive(Bytes()).isNothing());
    EXPECT_TRUE(KeyedUnarchiver::unarchive(bytesOf("not an archive at all")).isNothing());
    // A sound property list that lacks the archive's own structure.
    EXPECT_TRUE(KeyedUnarchiver::unarchive(*PropertyList::encode(Value(Value::Dictionary{{"a", Value(1)}}))).isNothing());
    // Every truncation gives nothing; a flipped byte anywhere gives nothing or a whole record
    // (with the changed value), never a crash (the sanitizer build checks the reads).
    for (std::size_t length = 0; length < archive.size(); ++length)
        EXPECT_TRUE(KeyedUnarchiver::unarchive(Bytes(archive.begin(), archive.begin() + length)).isNothing()) << length;
    for (std::size_t at = 0; at < archive.size(); ++at) {
        // Each round starts from a fresh copy, so one byte differs at a time. XOR with 0x5a
        // changes four bits of it, for example 0x00 to 0x5a.
        Bytes damaged = archive;
        damaged[at] ^= 0x5a;
        // The result is dropped because both outcomes are allowed; the call only has to return.
        KeyedUnarchiver::unarchiveObject<TestMemberInfo>(damaged);
    }
}

TEST(PropertyListTest, XmlAndBinaryDecodeAlike)
{
    // Holds one member of each kind that has to read the same from both forms. The null inside the
    // list is a value and is kept, while the member holding nothing is left out of the output.
    Value value(Value::Dictionary{{"text", Value("中文")}, {"n", Value(-1)}, {"real", Value(0.5)},
        {"yes", Value(true)}, {"data", Value(Bytes{1, 2})}, {"when", Value(Date(1462665600))},
        {"list", Value(Value::Array{Value::null(), Value("x")})}, {"skipped", Value()}});
    auto binary = PropertyList::decode(*PropertyList::encode(value));
    auto xml = PropertyList::decode(*PropertyList::encode(value, PropertyList::Format::Xml));
    ASSERT_TRUE(binary && xml);
    EXPECT_EQ(*binary, *xml);
    EXPECT_TRUE((*binary)["skipped"].isNothing());
    EXPECT_EQ((*binary)["when"], Value(Date(1462665600)));
    EXPECT_TRUE((*binary)["list"].array()->at(0).isNull());
    EXPECT_EQ(*(*binary)["yes"].number(), Number(true));
    // Nothing at the root leaves no list to write, so the encoder gives an empty optional.
    EXPECT_FALSE(PropertyList::encode(Value()));
}

} // namespace
