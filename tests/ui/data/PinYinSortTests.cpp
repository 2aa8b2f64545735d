/*
 * Checks how nicknames become sort keys and how people are sorted and grouped by initial. Two
 * routes to a letter are covered: a table that gives one letter per character, and a
 * transliterator that reads the first letter of a whole text. The later tests feed lists of people
 * through grouping and sorting and compare names, keys and section letters. One of them runs the
 * grouping from many pool threads at once.
 */
#include "ui/data/LumoPinYinSort.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Strings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using People = std::vector<std::shared_ptr<LumoCreatorInfo>>;

std::shared_ptr<LumoCreatorInfo> person(foundation::Text nickName)
{
    auto info = std::make_shared<LumoCreatorInfo>();
    info->nickName = std::move(nickName);
    return info;
}

People people(std::initializer_list<const char*> nickNames)
{
    People out;
    for (const char* name : nickNames)
        out.push_back(person(name));
    return out;
}

std::vector<std::string> nickNamesOf(const People& list)
{
    std::vector<std::string> names;
    for (const auto& p : list)
        names.push_back(p->nickName.str());
    return names;
}

TEST(PinYinSortTest, TheLetterTableFollowsMandarinReadings)
{
    // ASCII characters come back unchanged, case included; only the characters of the table are
    // turned into lower-case letters.
    struct Case {
        char32_t character;
        char letter;
    } cases[] = {
        {0x4E00, 'y'}, {0x4E01, 'd'}, {0x4E03, 'q'}, {0x4E2D, 'z'}, {0x4F60, 'n'}, {0x56FD, 'g'}, {0x597D, 'h'},
        {0x963F, 'a'}, {0x9F99, 'l'}, {0x9FA5, 'y'}, {'a', 'a'}, {'5', '5'}, {'Z', 'Z'}, {' ', ' '},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoPinYinSort::chinese_initial_letter(c.character), c.letter) << std::hex << static_cast<unsigned>(c.character);

    std::string seen;
    // Both ends of the table are included. The letters met on the way are collected because no
    // Mandarin syllable starts with i, u or v in pinyin, so finding one would mean a wrong entry.
    for (char32_t c = LumoPinYinSort::kFirstTableCharacter; c <= LumoPinYinSort::kLastTableCharacter; ++c) {
        const char letter = LumoPinYinSort::chinese_initial_letter(c);
        ASSERT_TRUE(letter >= 'a' && letter <= 'z') << std::hex << static_cast<unsigned>(c);
        if (seen.find(letter) == std::string::npos)
            seen.push_back(letter);
    }
    EXPECT_EQ(seen.find_first_of("iuv"), std::string::npos);
}

TEST(PinYinSortTest, CharactersOutsideTheTableAreHash)
{
    // Neither ASCII nor in the table: one "#" per character, never a byte of its encoding.
    for (char32_t c : {char32_t(0x00E9), char32_t(0x3400), char32_t(0x9FA6), char32_t(0xFF01), char32_t(0x1F600)})
        EXPECT_EQ(LumoPinYinSort::chinese_initial_letter(c), '#') << std::hex << static_cast<unsigned>(c);

    // A plain ASCII name is capitalised, so "tOM" gives "Tom". Once another character is present,
    // the key is built per character in upper case: "李Lei" gives L + LEI, and "Zoë" gives ZO plus
    // "#" for the ë.
    struct Case {
        const char* nickName;
        const char* key;
    } cases[] = {
        {"张三", "ZS"},
        {"李Lei", "LLEI"},
        {"Tom", "Tom"},
        {"tOM", "Tom"},
        {"", ""},
        {"王😀", "W#"},
        {"Zoë", "ZO#"},
        {"阿9", "A9"},
        {"한국", "##"},
    };
    for (const auto& c : cases) {
        const std::string key = LumoPinYinSort::pinYinKeyForNickName(c.nickName);
        EXPECT_EQ(key, c.key) << c.nickName;
        EXPECT_TRUE(foundation::isValidUtf8(key)) << c.nickName;
    }
}

TEST(PinYinSortTest, FirstLettersThroughTheTransliterator)
{
    // Unlike the table, this route drops accents, so "Émile" gives E. "重庆" gives C, the reading
    // used in the city's name, although the first character alone can also be read zhong. Digits,
    // a leading space, other scripts and empty text fall under "#".
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"张三", "Z"}, {"alice", "A"}, {"Bob", "B"}, {"9号", "#"}, {"", "#"}, {"重庆", "C"}, {"Émile", "E"},
        {" 张三", "#"}, {"_x", "#"}, {"Борис", "#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LumoPinYinSort::getFirstLetterFromString(c.text), c.key) << c.text;
}

TEST(PinYinSortTest, SpecialCharactersAreRemoved)
{
    // Brackets go but the text inside them stays. The plain hyphen is kept, as the last case
    // shows, while the underscore and the long dash are removed.
    EXPECT_EQ(LumoPinYinSort::RemoveSpecialCharacter("（小王）_2"), "小王2");
    EXPECT_EQ(LumoPinYinSort::RemoveSpecialCharacter("a b,c.d？e【f】g《h》——i€"), "abcdefghi");
    EXPECT_EQ(LumoPinYinSort::RemoveSpecialCharacter("#&@$"), "");
    EXPECT_EQ(LumoPinYinSort::RemoveSpecialCharacter("张三-1"), "张三-1");
}

TEST(PinYinSortTest, GroupsByInitialWithHashFirst)
{
    const People list = people({"Bob", "9号", "阿明", "白云", "ben", "#1", "张三", "安安"});
    std::vector<std::string> keys;
    LumoPinYinSort::Sections<LumoCreatorInfo> sections;
    int calls = 0;
    LumoPinYinSort::getInfos(list, [&](const auto& s, const auto& k) {
        sections = s;
        keys = k;
        ++calls;
    });
    // The count is read straight after the call with no waiting, so the callback must have run
    // before getInfos returned.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"#", "A", "B", "Z"}));
    EXPECT_EQ(nickNamesOf(sections["#"]), (std::vector<std::string>{"#1", "9号"}));
    // Collation in the device's Chinese locale: Han by reading (a before an), Han before Latin.
    EXPECT_EQ(nickNamesOf(sections["A"]), (std::vector<std::string>{"阿明", "安安"}));
    EXPECT_EQ(nickNamesOf(sections["B"]), (std::vector<std::string>{"白云", "ben", "Bob"}));
    EXPECT_EQ(nickNamesOf(sections["Z"]), (std::vector<std::string>{"张三"}));

    // The people themselves are unchanged and nothing breaks without a callback.
    EXPECT_EQ(list[0]->nickName, "Bob");
    LumoPinYinSort::getInfos<LumoCreatorInfo>(list, nullptr);
    // Of a null person and one without a name, a single entry remains, and it is filed under "#",
    // the letter that empty text gets.
    LumoPinYinSort::getInfos(People{nullptr, person(foundation::Text())}, [&](const auto& s, const auto& k) {
        EXPECT_EQ(k, std::vector<std::string>{"#"});
        EXPECT_EQ(s.at("#").size(), 1u);
    });
}

TEST(PinYinSortTest, GroupingFromPoolThreadsDoesNotWaitForItself)
{
    // Every pool thread groups at once: the sorting must not wait for pool threads that are busy.
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency()) + 2;
    People list;
    for (int i = 0; i < 200; ++i)
        list.push_back(person((i % 2 ? "张" : "Li") + std::to_string(i)));
    // Callbacks run on several pool threads, so the counter is atomic. It rises only when a call
    // saw exactly the keys L and Z, so a wrong grouping shows up as a count that is too low.
    std::atomic<unsigned> finished{0};
    foundation::DispatchGroup group;
    for (unsigned i = 0; i < threads; ++i)
        group.async(foundation::DispatchQueue::global(), [&] {
            LumoPinYinSort::getInfos(list, [&](const auto&, const auto& keys) {
                if (keys == std::vector<std::string>{"L", "Z"})
                    ++finished;
            });
        });
    ASSERT_TRUE(group.wait(30));
    EXPECT_EQ(finished.load(), threads);
}

TEST(PinYinSortTest, PinYinKeysCleanAndSortThePeople)
{
    People list = people({" Tom ", "张三", "李Lei", "（小王）_2", "#&@", "\n阿明\t"});
    list.push_back(person(foundation::Text()));
    // The call cleans nickName and fills pinYin on the shared people themselves, so the checks
    // below see the changes through list. The order of list stays as it was; only the returned
    // list is sorted.
    const People sorted = LumoPinYinSort::ReturnSortChineseArrar(list);

    EXPECT_EQ(list[0]->nickName, "Tom");
    EXPECT_EQ(list[0]->pinYin, "Tom");
    EXPECT_EQ(list[3]->nickName, "小王2");
    EXPECT_EQ(list[3]->pinYin, "XW2");
    EXPECT_EQ(list[4]->nickName, "");
    EXPECT_EQ(list[4]->pinYin, "");
    EXPECT_EQ(list[6]->nickName, "");

    std::vector<std::string> keys;
    for (const auto& p : sorted)
        keys.push_back(p->pinYin.str());
    // Names that are empty after cleaning have an empty key and sort first. In the index below,
    // both of them share a single "#".
    EXPECT_EQ(keys, (std::vector<std::string>{"", "", "AM", "LLEI", "Tom", "XW2", "ZS"}));
    EXPECT_EQ(LumoPinYinSort::SortArray(list), keys);
    EXPECT_EQ(LumoPinYinSort::IndexArray(list), (std::vector<std::string>{"#", "A", "L", "T", "X", "Z"}));

    // Each run holds the people whose keys share a first letter. "LLEI" comes before "Lily"
    // because an upper-case L has a lower code than a small i. Both Z names have the key "ZS" and
    // come out here in input order.
    const auto runs = LumoPinYinSort::LetterSortArray(people({"张三", "赵四", "李Lei", "Lily"}));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(nickNamesOf(runs[0]), (std::vector<std::string>{"李Lei", "Lily"}));
    EXPECT_EQ(nickNamesOf(runs[1]), (std::vector<std::string>{"张三", "赵四"}));
}

} // namespace
