/*
 * Checks that values and records come back equal from the keyed archiver and the property list
 * coder, and that input outside the rules gives nothing. Good input is encoded as binary or XML,
 * decoded and compared; bad input is built by hand, loaded from sample files or made by altering a
 * good archive. The two readers refuse differently: the property list reader returns an empty
 * optional, the archive reader a Value that is nothing or a null pointer. The nesting and size
 * limits are tried from both sides.
 */
#include "tests/platform/foundation/PropertyListSamples.h"
#include "tests/platform/foundation/ReflectionModels.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace foundation;

namespace {

// Builds the record that the round trip and the alteration test share. Its numbers go past 32-bit
// and signed 64-bit ranges, its texts are set to filled, empty and null, and it holds other
// records both directly and in a list. The alteration test searches the archive for the nickName
// text, so changing that text here means changing it there.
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

// The levels of nested arrays, each the first element of the one before.
std::size_t levelsOf(const Value& value)
{
    std::size_t levels = 0;
    // Follows first elements in a loop, so depth costs no stack. A value that is no array gives 0;
    // [[]] gives 2: the outer array counts 1, its first element counts 2, and the break ends the
    // walk because that one is empty.
    for (const Value* at = &value; at->array(); at = at->array()->empty() ? nullptr : &at->array()->front()) {
        ++levels;
        if (at->array()->empty())
            break;
    }
    return levels;
}

// The archive as XML text, for making foreign variants of it.
std::string xmlOf(const Bytes& archive)
{
    // Works on readable archives only, since neither optional is checked before use.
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
    // Covers the mapped fields in one comparison; the lines below add the states that JSON text
    // may blur, such as an absent text against a null one.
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
    // The number 18446744073709551615 is 2^64 - 1, so it comes back intact only if it is kept as
    // an unsigned 64-bit integer all the way.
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
    // Empty bytes are how the archiver reports that it refused.
    EXPECT_TRUE(KeyedArchiver::archivedData(Value(plain)).empty());
    auto member = sampleMember();
    member->anything = nullptr;
    // The archivable member does not rescue the array: one refused element refuses the whole.
    EXPECT_TRUE(KeyedArchiver::archivedData(Value(Value::Array{Value(member), Value(plain)})).empty());
    EXPECT_TRUE(KeyedArchiver::archivedData(Value()).empty());
}

TEST(KeyedArchiveTest, ForeignOrDamagedDataDecodesToNothing)
{
    Bytes archive = KeyedArchiver::archivedData(Value(sampleMember()));
    std::string xml = xmlOf(archive);
    auto decodeXml = [](const std::string& text) { return KeyedUnarchiver::unarchive(bytesOf(text)); };
    // The baseline for the variants: the XML form decodes before anything in it is altered.
    ASSERT_TRUE(decodeXml(xml).object());

    // The last variant takes in the text between the integer and the class name, so that the 1 in
    // the tags list stays as it is. It depends on the encoder's exact tabs and line breaks.
    const std::string variants[] = {
        replaceAll(xml, "TestMemberInfo", "UnknownInfo"), // a class nobody registered
        replaceAll(xml, "TestMemberInfo", "TestPlainInfo"), // registered, but not archivable
        replaceAll(xml, "LumoKeyedArchiver", "OtherArchiver"), // someone else's archive
        replaceAll(xml, "<string>张三</string>", "<array><integer>1</integer></array>"), // a field that cannot fit
        replaceAll(xml, "<integer>1</integer>\n\t\t</dict>\n\t\t<string>TestMemberInfo",
            "<integer>9</integer>\n\t\t</dict>\n\t\t<string>TestMemberInfo"), // an unknown tag
    };
    for (const auto& variant : variants) {
        // Catches a replacement whose text was not found, for example after a change in the XML
        // layout.
        ASSERT_NE(variant, xml);
        EXPECT_TRUE(decodeXml(variant).isNothing()) << variant;
    }

    EXPECT_TRUE(KeyedUnarchiver::unarchive(Bytes()).isNothing());
    EXPECT_TRUE(KeyedUnarchiver::unarchive(bytesOf("not an archive at all")).isNothing());
    EXPECT_TRUE(KeyedUnarchiver::unarchive(*PropertyList::encode(Value(Value::Dictionary{{"a", Value(1)}}))).isNothing());
    // Every truncation gives nothing; a flipped byte anywhere gives nothing or a whole record
    // (with the changed value), never a crash (the sanitizer build checks the reads).
    for (std::size_t length = 0; length < archive.size(); ++length)
        EXPECT_TRUE(KeyedUnarchiver::unarchive(Bytes(archive.begin(), archive.begin() + length)).isNothing()) << length;
    for (std::size_t at = 0; at < archive.size(); ++at) {
        // Copied anew each round, so damage does not pile up and every byte is tried alone.
        Bytes damaged = archive;
        damaged[at] ^= 0x5a;
        KeyedUnarchiver::unarchiveObject<TestMemberInfo>(damaged);
    }
}

TEST(KeyedArchiveTest, ArchiveHoldingAnInvalidTextRestoresAndSavesAgain)
{
    Value restored = KeyedUnarchiver::unarchive(samples::dataFile("archive-with-invalid-text.bplist"));
    ASSERT_TRUE(restored.dictionary());
    std::string json;
    ASSERT_NO_THROW(json = restored.toJson().dump()) << "every text is valid UTF-8";
    EXPECT_NE(json.find("\uFFFD"), std::string::npos) << json;
    EXPECT_NE(json.find("\"MODEL_CONFIG_STUDY\""), std::string::npos) << "the valid texts are kept";

    // The replacement characters are ordinary valid text by now, so a second pass through the
    // archiver has nothing left to replace and the values compare equal.
    Bytes again = KeyedArchiver::archivedData(restored);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(KeyedUnarchiver::unarchive(again), restored);
}

TEST(PropertyListTest, InvalidUtf8TextsReadAsReplacementCharacters)
{
    // The same content in both forms, so the binary and the XML reader must repair text alike.
    for (const char* name : {"settings-with-invalid-text.bplist", "settings-with-invalid-text.xml"}) {
        auto value = PropertyList::decode(samples::dataFile(name));
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(*value, Value(Value::Dictionary{{"a", Value("\uFFFD")}})) << name;
    }
    // Texts and keys holding invalid sequences are written, and read back, the same way.
    Value written(Value::Dictionary{{"k\x97", Value(Value::Array{Value("ok \xE4\xB8"), Value("中文")})}});
    // Replacement goes byte by byte here: the lone 0x97 becomes one U+FFFD, while E4 B8, the first
    // two bytes of a three-byte character, become two. The valid text beside them is untouched.
    Value expected(Value::Dictionary{{"k\uFFFD", Value(Value::Array{Value("ok \uFFFD\uFFFD"), Value("中文")})}});
    for (auto format : {PropertyList::Format::Binary, PropertyList::Format::Xml}) {
        auto bytes = PropertyList::encode(written, format);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(PropertyList::decode(*bytes), expected);
    }
}

TEST(PropertyListTest, NestingBeyondTheLimitReadsAsDamaged)
{
    // A root and 256 levels below it read; one level more does not, in either form.
    for (auto make : {&samples::nestedBinaryList, &samples::nestedXmlList}) {
        // The builders count the root as a level, so 257 is the root and the 256 below it, and 258
        // is the first depth refused.
        auto within = PropertyList::decode(make(257));
        ASSERT_TRUE(within);
        EXPECT_EQ(levelsOf(*within), 257u);
        EXPECT_FALSE(PropertyList::decode(make(258)));
    }
    // Markup inside comments and CDATA sections opens no levels.
    std::string opened;
    // 300 is above the limit of 257, so these tags would get the file refused if they were counted
    // as levels.
    for (int i = 0; i < 300; ++i)
        opened += "<array>";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    auto commented = PropertyList::decode(bytesOf(head + "<array><!-- " + opened + " --><true/></array></plist>"));
    // The closing tag has a space before its bracket, which XML allows, and it must still end the
    // string.
    auto quoted
        = PropertyList::decode(bytesOf(head + "<array><string><![CDATA[" + opened + "]]></string ></array></plist>"));
    // Comparing the optional with a Value also fails when decoding gave nothing, so no separate
    // check is needed.
    EXPECT_EQ(commented, Value(Value::Array{Value(true)}));
    EXPECT_EQ(quoted, Value(Value::Array{Value(opened)}));

    // Far deeper files are refused before libplist, whose parser and freeing recurse, sees them.
    EXPECT_FALSE(PropertyList::decode(samples::nestedBinaryList(90'000)));
    EXPECT_FALSE(PropertyList::decode(samples::nestedXmlList(180'000)));
    // The archive reader has to refuse this list as well, and does so with its own sign for
    // failure.
    EXPECT_TRUE(KeyedUnarchiver::unarchive(samples::nestedBinaryList(90'000)).isNothing());
}

TEST(PropertyListTest, ObjectGraphsAreCheckedForCyclesAndBlowUpNotForSharing)
{
    const Value empty(Value::Array{});
    // Object 0 refers to 1, 2 and 1 again, object 1 is empty and object 2 refers to 1. Written out
    // in full that is [[], [[]], []], so the shared empty array appears three times in the result.
    auto shared = PropertyList::decode(samples::binaryArrays({{1, 2, 1}, {}, {1}}));
    ASSERT_TRUE(shared) << "an object referred to twice is no cycle";
    EXPECT_EQ(*shared, Value(Value::Array{empty, Value(Value::Array{empty}), empty}));

    EXPECT_FALSE(PropertyList::decode(samples::binaryArrays({{0}}))) << "an array holding itself";
    EXPECT_FALSE(PropertyList::decode(samples::binaryArrays({{1}, {2}, {1}}))) << "arrays holding each other";
    // There are two objects here, numbered 0 and 1, so a reference to 3 points at none.
    EXPECT_FALSE(PropertyList::decode(samples::binaryArrays({{1}, {3}}))) << "a reference past the objects";

    // Each level referring twice to the next: 40 levels in a few hundred bytes would be 2^40
    // values once libplist copied every reference.
    std::vector<std::vector<std::uint32_t>> doubling;
    for (std::uint32_t i = 0; i < 40; ++i)
        doubling.push_back({i + 1, i + 1});
    // The empty array is object 40, which object 39 refers to twice. Without it the file would be
    // refused for a bad reference and the test would say nothing about growth.
    doubling.push_back({});
    // The file has 40 arrays of 3 bytes, one of 1 byte, 41 offsets of 4 bytes, an 8-byte header
    // and a 32-byte trailer: 325 bytes in all. Its size and depth give no reason to refuse it, so
    // the number of values must.
    EXPECT_FALSE(PropertyList::decode(samples::binaryArrays(doubling)));
    // A megabyte of one-byte references to one value: more values than a file may make.
    EXPECT_FALSE(PropertyList::decode(samples::binaryArrays({std::vector<std::uint32_t>((1 << 20) + 1, 1), {}})));
}

TEST(PropertyListTest, FilesOverTheSizeLimitReadAsDamaged)
{
    // The 64 bytes are left for what the format adds around the blob, so the encoded file stays
    // within the limit; the assertion on its size below confirms it.
    const Value fits(Value::Dictionary{{"blob", Value(Bytes(PropertyList::kMaxReadSize - 64, 7))}});
    const Value over(Value::Dictionary{{"blob", Value(Bytes(PropertyList::kMaxReadSize, 7))}});
    auto fitting = PropertyList::encode(fits);
    auto large = PropertyList::encode(over);
    // Both encode, since the limit applies to reading and not to writing.
    ASSERT_TRUE(fitting && large);
    ASSERT_LE(fitting->size(), PropertyList::kMaxReadSize);
    ASSERT_GT(large->size(), PropertyList::kMaxReadSize);
    EXPECT_EQ(PropertyList::decode(*fitting), fits);
    EXPECT_FALSE(PropertyList::decode(*large));
    EXPECT_TRUE(KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(over)).isNothing());
}

TEST(PropertyListTest, XmlAndBinaryDecodeAlike)
{
    // The list's null and the member holding nothing look alike but differ: the first is written
    // and comes back as null, the second is not written at all.
    Value value(Value::Dictionary{{"text", Value("中文")}, {"n", Value(-1)}, {"real", Value(0.5)},
        {"yes", Value(true)}, {"data", Value(Bytes{1, 2})}, {"when", Value(Date(1462665600))},
        {"list", Value(Value::Array{Value::null(), Value("x")})}, {"skipped", Value()}});
    auto binary = PropertyList::decode(*PropertyList::encode(value));
    auto xml = PropertyList::decode(*PropertyList::encode(value, PropertyList::Format::Xml));
    ASSERT_TRUE(binary && xml);
    // Compares the two decoded values with each other, so a loss in just one of the forms shows up
    // here.
    EXPECT_EQ(*binary, *xml);
    EXPECT_TRUE((*binary)["skipped"].isNothing());
    EXPECT_EQ((*binary)["when"], Value(Date(1462665600)));
    EXPECT_TRUE((*binary)["list"].array()->at(0).isNull());
    EXPECT_EQ(*(*binary)["yes"].number(), Number(true));
    EXPECT_FALSE(PropertyList::encode(Value()));
}

TEST(PropertyListTest, TextsHoldingNulAndDatesWithFractionsComeBackWhole)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of the literal's full length; as a plain C string "a\0b"
    // would end after the a. NUL is tried at the start, middle and end of texts and keys. The
    // dates carry fractions from a quarter of a second down to less than a microsecond.
    const std::vector<Value> values{
        Value("a\0b"s),
        Value("\0"s),
        Value(Value::Array{Value("x\0"s), Value("y")}),
        Value(Value::Dictionary{{"k\0ey"s, Value(1)}, {"plain", Value("v\0"s)}, {"skipped", Value()}}),
        Value(Value::Dictionary{{"\0"s, Value(Value::Dictionary{{"in\0ner"s, Value::null()}})}}),
        Value(Date(1462665600.000002)),
        Value(Date(1462665600.25)),
        Value(Date(978307200.000001)),
        Value(Date(1000000000.0000001)), // a fraction too small for a microsecond
    };
    for (const auto format : {PropertyList::Format::Binary, PropertyList::Format::Xml}) {
        for (const auto& value : values) {
            // Names the value in a failure message, as the same assertions run for every value in
            // both formats.
            SCOPED_TRACE(value.toJson().dump());
            Value expected = value;
            // Of the dictionaries in the list, just the one with the skipped member has three
            // entries. That member holds nothing and is not written, so the expected value keeps
            // the first two.
            if (auto* members = value.dictionary(); members && members->size() == 3)
                expected = Value(Value::Dictionary{members->at(0), members->at(1)});
            auto once = PropertyList::decode(*PropertyList::encode(value, format));
            ASSERT_TRUE(once);
            EXPECT_EQ(*once, expected);
            // Written and read again, nothing moves.
            auto twice = PropertyList::decode(*PropertyList::encode(*once, format));
            ASSERT_TRUE(twice);
            EXPECT_EQ(*twice, *once);
        }
    }
}

TEST(PropertyListTest, RepeatedKeysKeepTheirFirstValue)
{
    // The key a comes twice, with 1 and then with 3, and b once between them. The decoded
    // dictionary must count two members, not three.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>)"
                            R"(<key>a</key><integer>3</integer></dict></plist>)";
    auto value = PropertyList::decode(Bytes(xml.begin(), xml.end()));
    ASSERT_TRUE(value && value->dictionary());
    EXPECT_EQ(value->dictionary()->size(), 2u);
    auto again = PropertyList::decode(*PropertyList::encode(*value));
    ASSERT_TRUE(again);
    // Equal after another write and read, so the repeat leaves nothing behind that could change
    // the value later.
    EXPECT_EQ(*again, *value);
}

TEST(PropertyListTest, DatesReadFromTheListsOwnFormStayPut)
{
    // A date node with a fraction, as other writers make it: it reads once and then keeps its
    // value through every later write and read.
    auto first = PropertyList::decode(samples::dataFile("date-with-a-fraction.bplist"));
    ASSERT_TRUE(first);
    Value value = *first;
    // Each round encodes the result of the round before, so a small shift per write would add up,
    // and each result is compared with the first reading, not with its predecessor.
    for (int round = 0; round < 3; ++round) {
        auto again = PropertyList::decode(*PropertyList::encode(value));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *first);
        value = *again;
    }
}

} // namespace
