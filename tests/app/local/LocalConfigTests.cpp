/*
 * Checks how sealed configuration files become the optional parts of a LumoLocalConfig, and how
 * the server, setting and cache records behave once filled. The file tests encode a dictionary as
 * a property list, seal it with LumoConfigContainer, write it under configs() and only then
 * construct a LumoLocalConfig to look at the result. The server and edition tests skip files and
 * hand a dictionary straight to initWithDictionary. The cache tests share LumoUserDefaults as
 * their store: one LumoLocalCacheConfig writes, and a newly built one shows what was really
 * stored. The container test at the end works on bytes in memory alone.
 */
#include "app/local/LumoConfigContainer.h"
#include "app/local/LumoLocalConfig.h"

#include "storage/LumoUserDefaults.h"
#include "tests/app/ShellTest.h"
#include "tests/support/AppTest.h"

#include "platform/foundation/files/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using foundation::Value;

namespace {

void writeBytes(const fs::path& path, const foundation::Bytes& bytes)
{
    // Binary mode keeps sealed bytes free of newline translation, and trunc stops a shorter file
    // from keeping the tail of a longer one. The stream is flushed and closed when the function
    // returns, so a config built afterwards sees the whole file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

foundation::Bytes plistBytes(const Value::Dictionary& dictionary)
{
    return foundation::PropertyList::encode(Value(dictionary), foundation::PropertyList::Format::Xml).value();
}

class LocalConfigTest : public ShellTest {
protected:
    // Takes the name without its extension, so "Setting" replaces Setting.lumo. It seals with the
    // default password of LumoConfigContainer, which is the one LumoLocalConfig must open with for
    // these files to be read.
    void writeConfig(const std::string& name, const Value::Dictionary& dictionary)
    {
        writeBytes(configs() / (name + ".lumo"), LumoConfigContainer::seal(plistBytes(dictionary)).value());
    }
};

TEST_F(LocalConfigTest, FilesMadeByTheToolReadBack)
{
    // Nothing is written in this test: the values expected below are those of the files the base
    // fixture supplies, so the two must change together.
    LumoLocalConfig config;

    ASSERT_TRUE(config.localCacheConfig);
    ASSERT_TRUE(config.localServerConfig);
    const auto& server = *config.localServerConfig;
    EXPECT_EQ(server.appCode, "lumotest");
    EXPECT_EQ(server.serverAddressHTTP, "http://127.0.0.1:18081/");
    EXPECT_EQ(server.serverAddressHTTPS, "https://127.0.0.1:18443/");
    EXPECT_EQ(server.serverAddress, "https://127.0.0.1:18443/") << "the entry ServerAddress never survives";
    EXPECT_EQ(server.embeddedServerAddress, "192.168.1.2");

    ASSERT_TRUE(config.localSettingConfig);
    const auto& setting = *config.localSettingConfig;
    EXPECT_TRUE(setting.isTarvo);
    EXPECT_TRUE(setting.isKestrum) << "a text such as YES is a truth value";
    EXPECT_TRUE(setting.isStandrad) << "so is a number";
    EXPECT_FALSE(setting.isMirel);
    EXPECT_EQ(setting.themeColor, "#e04a15");
    // isKestrum and isStandrad are both true in this file, so the edition here depends on the
    // order in which they are tested, and the default app code follows the edition.
    EXPECT_EQ(setting.edition(), LumoLocalSettingConfig::Edition::Kestrum) << "Kestrum comes before standard";
    EXPECT_EQ(setting.getDefaultAppCode(), "lumokx");

    ASSERT_TRUE(config.localApiKeyConfig);
    const auto& keys = *config.localApiKeyConfig;
    EXPECT_EQ(keys.weixinApiKey, "test-weixin-app");
    EXPECT_TRUE(keys.weixinSecretKey.isAbsent());
    EXPECT_FALSE(keys.isCanSharedWeixin()) << "only one of the two WeChat values is there";
    EXPECT_EQ(keys.baiduPushReleaseKey, "test-push-key");
    EXPECT_EQ(keys.buglyAppId, "test-crash-id");
    EXPECT_EQ(keys.htmlGameKey, "test-game-key");
}

TEST_F(LocalConfigTest, AnUnreadableFileLeavesOnlyItsOwnFieldAbsent)
{
    struct Case {
        const char* name;
        // Receives the path of a freshly restored Setting.lumo and must leave it in a state that
        // cannot be loaded.
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases{
        {"other password",
            [&](const fs::path& file) {
                // The dictionary is a good one, so the password is the only reason for refusal. If
                // the file were accepted, localSettingConfig would be present and the check in the
                // loop would fail.
                writeBytes(file,
                    LumoConfigContainer::seal(plistBytes({{"IsStandrad", Value(true)}}), "not-the-password").value());
            }},
        {"one byte changed",
            [&](const fs::path& file) {
                auto bytes = LumoConfigContainer::seal(plistBytes({{"IsStandrad", Value(true)}})).value();
                // XOR with 1 is certain to change the byte, and the length stays the same, so the
                // refusal has to come from checking the contents.
                bytes[bytes.size() / 2] ^= 0x01;
                writeBytes(file, bytes);
            }},
        {"cut short",
            [&](const fs::path& file) {
                auto bytes = LumoConfigContainer::seal(plistBytes({{"IsStandrad", Value(true)}})).value();
                bytes.resize(bytes.size() - 1);
                writeBytes(file, bytes);
            }},
        {"plain property list",
            [&](const fs::path& file) {
                // Valid settings without the container around them: there is no fallback that
                // reads an unsealed list.
                writeBytes(file, plistBytes({{"IsStandrad", Value(true)}}));
            }},
        {"not a property list",
            [&](const fs::path& file) {
                // The seal is intact here, so the container opens and it is the content inside
                // that gets refused.
                writeBytes(file, LumoConfigContainer::seal(foundation::bytesOf("hello")).value());
            }},
        {"a list at the root",
            [&](const fs::path& file) {
                // This one opens and also decodes, but its root is an array where the settings
                // need a dictionary.
                auto list = foundation::PropertyList::encode(Value(Value::Array{Value(1)})).value();
                writeBytes(file, LumoConfigContainer::seal(list).value());
            }},
        {"a folder", [&](const fs::path& file) { fs::remove(file), fs::create_directory(file); }},
        {"missing", [&](const fs::path& file) { fs::remove(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before spoiling: the previous case may have left Setting.lumo damaged, turned
        // into a folder or removed, and the two neighbouring files have to be good for the checks
        // below.
        restoreConfigs();
        c.spoil(configs() / "Setting.lumo");

        // Built after the file is spoiled, and anew for each case, because the files are read on
        // construction.
        LumoLocalConfig config;
        EXPECT_FALSE(config.localSettingConfig);
        EXPECT_TRUE(config.localServerConfig);
        EXPECT_TRUE(config.localApiKeyConfig);
        // With no setting record to ask, the theme colour falls back to the same default that a
        // setting file without a ThemeColor entry gives.
        EXPECT_EQ(config.defaultThemeColor(), "0x158be0");
    }
}

TEST_F(LocalConfigTest, FilesOfNoKnownKindAndAMissingFolderAreSkipped)
{
    writeConfig("Other", {{"AppCode", Value("x")}});
    writeConfig("Cache", {{"AppCode", Value("x")}});
    // The base name is a known one but the extension is not. Were this file picked up, appCode
    // would read "plain" instead of "lumotest".
    writeBytes(configs() / "Server.plist", plistBytes({{"AppCode", Value("plain")}}));
    LumoLocalConfig config;
    ASSERT_TRUE(config.localServerConfig);
    EXPECT_EQ(config.localServerConfig->appCode, "lumotest");
    EXPECT_TRUE(config.localCacheConfig);

    // The cache part does not depend on any file, so it is present even for a folder that does not
    // exist, while the other three stay empty.
    LumoLocalConfig empty(home() / "no-such-folder");
    EXPECT_TRUE(empty.localCacheConfig);
    EXPECT_FALSE(empty.localServerConfig);
    EXPECT_FALSE(empty.localSettingConfig);
    EXPECT_FALSE(empty.localApiKeyConfig);
}

TEST_F(LocalConfigTest, ThemeColourDefaultsUnlessTheFileGivesAText)
{
    // No entry, an empty text and a number all lead to the default. A text that is not empty is
    // taken as it stands: "ff0000" gains no 0x prefix.
    const std::vector<std::pair<Value::Dictionary, std::string>> cases{
        {{}, "0x158be0"},
        {{{"ThemeColor", Value("")}}, "0x158be0"},
        {{{"ThemeColor", Value(12)}}, "0x158be0"},
        {{{"ThemeColor", Value("ff0000")}}, "ff0000"},
    };
    for (const auto& [dictionary, expected] : cases) {
        writeConfig("Setting", dictionary);
        LumoLocalConfig config;
        ASSERT_TRUE(config.localSettingConfig);
        EXPECT_EQ(config.localSettingConfig->themeColor, expected);
        // None of these dictionaries holds IsKestrum or IsStandrad, and with both flags false the
        // edition is Enterprise, whose default app code is empty.
        EXPECT_EQ(config.localSettingConfig->edition(), LumoLocalSettingConfig::Edition::Enterprise);
        EXPECT_EQ(config.localSettingConfig->getDefaultAppCode(), "");
    }
}

TEST(LocalSettingConfig, EditionPrecedenceIsKestrumThenStandard)
{
    struct Case {
        bool kestrum, standard;
        LumoLocalSettingConfig::Edition edition;
        const char* code;
    };
    // All four combinations of the two flags. The last row is the one that fixes the order: with
    // both set, Kestrum wins and "saas" is not used.
    for (const auto& c : std::vector<Case>{{false, false, LumoLocalSettingConfig::Edition::Enterprise, ""},
             {true, false, LumoLocalSettingConfig::Edition::Kestrum, "lumokx"},
             {false, true, LumoLocalSettingConfig::Edition::Standard, "saas"},
             {true, true, LumoLocalSettingConfig::Edition::Kestrum, "lumokx"}}) {
        LumoLocalSettingConfig setting;
        setting.initWithDictionary(
            Value(Value::Dictionary{{"IsKestrum", Value(c.kestrum)}, {"IsStandrad", Value(c.standard)}}));
        EXPECT_EQ(setting.edition(), c.edition);
        EXPECT_EQ(setting.getDefaultAppCode(), c.code);
    }
}

TEST(LocalServerConfig, AddressChoiceAndSwaps)
{
    LumoLocalServerConfig httpOnly;
    httpOnly.initWithDictionary(Value(Value::Dictionary{{"ServerAddressHTTP", Value("http://a/")}}));
    EXPECT_EQ(httpOnly.serverAddress, "http://a/");

    LumoLocalServerConfig both;
    // The ServerAddress entry is overridden as soon as the other two are read: HTTPS is preferred
    // when given, and HTTP is used when it is the only one, as above.
    both.initWithDictionary(Value(Value::Dictionary{{"ServerAddress", Value("http://old/")},
        {"ServerAddressHTTP", Value("http://a/")}, {"ServerAddressHTTPS", Value("https://a/")}}));
    EXPECT_EQ(both.serverAddress, "https://a/");
    both.switchToHTTPAddress();
    EXPECT_EQ(both.serverAddress, "http://a/");

    std::vector<std::string> reported;
    auto record = [&](const std::string& scheme) { reported.push_back(scheme); };
    both.swapServerAddressByRequsetHeadBlock(record);
    EXPECT_EQ(both.serverAddress, "https://a/");
    both.swapServerAddressByRequsetHeadBlock(record);
    EXPECT_EQ(both.serverAddress, "http://a/");
    // An address equal to neither known one cannot be swapped. It stays as it is, yet the callback
    // still runs, with an empty scheme.
    both.serverAddress = "http://elsewhere/";
    both.swapServerAddressByRequsetHeadBlock(record);
    EXPECT_EQ(both.serverAddress, "http://elsewhere/");
    EXPECT_EQ(reported, (std::vector<std::string>{"https", "http", ""}));
}

class LocalCacheConfigTest : public testsupport::AppTest { };

TEST_F(LocalCacheConfigTest, FontSizeTypeNamesAndAdditions)
{
    // Nothing is stored yet at this point, so 2 is the default. The check has to stay ahead of the
    // loop, which stores a type in each pass.
    EXPECT_EQ(LumoLocalCacheConfig().fontSizeType(), 2u) << "fresh install";

    struct Case {
        unsigned long type;
        double addition;
        const char* name;
    };
    // Additions go in steps of 3 around type 2, which adds nothing. Type 7 lies outside the named
    // range: it is kept and returned unchanged, but gives no addition and an empty name.
    for (const auto& c : std::vector<Case>{{1, -3, "小"}, {2, 0, "中"}, {3, 3, "大"}, {4, 6, "超大"}, {7, 0, ""}}) {
        SCOPED_TRACE(c.type);
        LumoLocalCacheConfig writer;
        writer.setFontSizeType(c.type);
        EXPECT_EQ(writer.additionFontSize(), c.addition);
        EXPECT_EQ(writer.fontSizeName(), c.name);

        LumoLocalCacheConfig reader; // reads the stored number
        EXPECT_EQ(reader.fontSizeType(), c.type);
        EXPECT_EQ(reader.additionFontSize(), c.addition);
        EXPECT_EQ(reader.fontSizeName(), c.name);
    }
    // The loop ends on 7, and that number is in the store as given, neither clamped to 4 nor
    // replaced by the default.
    EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kFontSize), Value(7));
}

TEST_F(LocalCacheConfigTest, SettingTheAdditionOrTheNameNeverOverridesWhatTheTypeGives)
{
    LumoLocalCacheConfig config;
    config.setFontSizeType(3);
    const auto storedType = LumoUserDefaults::objectForKey(LumoUserDefaults::kFontSize);

    // Both setters are called with values that differ from those of type 3, so a getter that
    // returned them would show 12 or the other name. The stored type must not move either.
    config.setAdditionFontSize(12);
    config.setFontSizeName("巨大");
    EXPECT_EQ(config.additionFontSize(), 3);
    EXPECT_EQ(config.fontSizeName(), "大");
    EXPECT_EQ(config.fontSizeType(), 3u);
    EXPECT_EQ(LumoUserDefaults::objectForKey(LumoUserDefaults::kFontSize), storedType);

    // A later type still decides both.
    config.setFontSizeType(1);
    EXPECT_EQ(config.additionFontSize(), -3);
    EXPECT_EQ(config.fontSizeName(), "小");
}

TEST_F(LocalCacheConfigTest, StoredChoicesReadAnewAndNothingRemovesThem)
{
    LumoLocalCacheConfig config;
    EXPECT_TRUE(config.personGrpId().isAbsent());
    config.setPersonGrpId(foundation::Number(12));
    EXPECT_EQ(LumoLocalCacheConfig().personGrpId(), foundation::Number(12));
    // Changes the store behind the object's back. That config then returns 13 shows that
    // personGrpId is looked up on each read and not remembered from the earlier set.
    LumoUserDefaults::setObject(Value(13), LumoUserDefaults::kPersonGroup); // another writer
    EXPECT_EQ(config.personGrpId(), foundation::Number(13));
    config.setPersonGrpId({});
    // Asks only that no number can be read after an absent value was set. It does not claim that
    // the key itself has gone.
    EXPECT_FALSE(LumoUserDefaults::objectForKey(LumoUserDefaults::kPersonGroup).number());

    // This value needs more than 32 bits, so a narrowing anywhere on the way to the store and back
    // would show.
    config.setTimestampForCourse(foundation::Number(1767312000000LL));
    EXPECT_EQ(LumoLocalCacheConfig().timestampForCourse(), foundation::Number(1767312000000LL));
    config.setTimestampForCourse({});
    EXPECT_TRUE(config.timestampForCourse().isAbsent());
}

TEST_F(LocalCacheConfigTest, AnEmptyStoredOrganisationNameReadsAsAbsent)
{
    LumoUserDefaults::setObject(Value(""), LumoUserDefaults::kOrganisationName);
    EXPECT_TRUE(LumoLocalCacheConfig().orgName().isAbsent());

    LumoLocalCacheConfig config;
    config.setOrgName("学校");
    EXPECT_EQ(LumoLocalCacheConfig().orgName(), "学校");
    // Unlike personGrpId, the name set on this object is what the object returns. The new object
    // on the last line has only the store to go by, where empty counts as absent.
    config.setOrgName("");
    EXPECT_EQ(config.orgName(), "") << "set during the run, the empty text is a value";
    EXPECT_TRUE(LumoLocalCacheConfig().orgName().isAbsent()) << "read back from the store, it is not";
}

TEST(LumoConfigContainer, OpensOnlyIntactFilesOfTheSamePassword)
{
    const auto plain = foundation::bytesOf("<plist/>");
    const auto file = LumoConfigContainer::seal(plain, "one").value();
    EXPECT_EQ(LumoConfigContainer::open(file, "one"), plain);
    EXPECT_FALSE(LumoConfigContainer::open(file, "two"));
    EXPECT_NE(LumoConfigContainer::seal(plain, "one").value(), file) << "salt and nonce are fresh per file";
    // Offsets 0, 7, 14 and so on reach into every stretch of the file that is at least seven bytes
    // long, so a change in any such part must make opening fail.
    for (std::size_t i = 0; i < file.size(); i += 7) {
        auto spoiled = file;
        spoiled[i] ^= 0x80;
        EXPECT_FALSE(LumoConfigContainer::open(spoiled, "one")) << "byte " << i;
    }
    // Empty input is refused and not opened as empty content.
    EXPECT_FALSE(LumoConfigContainer::open(foundation::Bytes(), "one"));
}

} // namespace
