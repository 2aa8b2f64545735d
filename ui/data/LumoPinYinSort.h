#pragma once

// People listed by the first letter of their nickname with an A-Z index, Chinese names under
// the Latin initial of their Mandarin reading and everything else under "#".
//
// getInfos groups people into letter sections through the transliterator, the way the member
// pickers list them: sections sorted by nickname in the device's collation, keys in ordinal
// order ("#" first). ReturnSortChineseArrar and the operations built on it give each person a
// pinyin key from the initial-letter table (one letter per character from U+4E00 to U+9FA5,
// made at build time) and sort by it. Keys are always ASCII: a character that is neither ASCII
// nor in the table counts as "#".
//
// People are shared records with text fields `nickName` and `pinYin` (LumoCreatorInfo has
// them). Every operation may run on any thread; the callback runs on the calling thread
// before the operation returns.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class LumoPinYinSort {
public:
    static constexpr char32_t kFirstTableCharacter = 0x4E00;
    static constexpr char32_t kLastTableCharacter = 0x9FA5;
    static constexpr std::size_t kInitialLetterCount = kLastTableCharacter - kFirstTableCharacter + 1;
    // The section key of everything that does not start with a Latin letter.
    static constexpr const char* kOtherKey = "#";

    template <class Person>
    using Sections = std::map<std::string, std::vector<std::shared_ptr<Person>>>;
    template <class Person>
    using SectionsCallback = std::function<void(const Sections<Person>&, const std::vector<std::string>&)>;

    // The table's lowercase letter for U+4E00 to U+9FA5, an ASCII character as it is, and '#'
    // for anything else (never a byte of a longer character).
    static char chinese_initial_letter(char32_t character);
    // "A" to "Z" for the initial of the text's Latin reading ("张三" Z, "alice" A); "#" when it
    // does not start with a Latin letter ("9号") or is empty.
    static std::string getFirstLetterFromString(std::string_view text);
    // The text without the characters of the nickname clean-up set (punctuation, brackets,
    // currency signs, the space): "（小王）_2" becomes "小王2".
    static std::string RemoveSpecialCharacter(std::string_view text);
    // The pinyin key of a cleaned nickname: a nickname of Latin letters only, capitalised
    // ("Tom"); "" for an empty one; else each character's table letter, upper case ("张三" ZS,
    // "李Lei" LLEI).
    static std::string pinYinKeyForNickName(std::string_view nickName);

    // Groups the people by getFirstLetterFromString of their nicknames, sorts each section by
    // nickname in the device's collation (the sections concurrently) and calls back with the
    // sections and their keys in ordinal order.
    template <class Person>
    static void getInfos(const std::vector<std::shared_ptr<Person>>& infos,
        const std::type_identity_t<SectionsCallback<Person>>& SomethingForSort)
    {
        std::vector<std::shared_ptr<Person>> people = present(infos);
        std::vector<std::string> nickNames;
        nickNames.reserve(people.size());
        for (const auto& person : people)
            nickNames.push_back(textOf(person->nickName));
        Sections<Person> sections;
        std::vector<std::string> keys;
        for (auto& [key, positions] : groupPositions(nickNames)) {
            auto& section = sections[key];
            section.reserve(positions.size());
            for (std::size_t position : positions)
                section.push_back(people[position]);
            keys.push_back(key);
        }
        if (SomethingForSort)
            SomethingForSort(sections, keys);
    }

    // The people sorted by pinyin key (ordinal, stable). Each nickname is trimmed, cleaned with
    // RemoveSpecialCharacter and stored back (a missing one becomes ""); each key is stored in
    // `pinYin`.
    template <class Person>
    static std::vector<std::shared_ptr<Person>> ReturnSortChineseArrar(const std::vector<std::shared_ptr<Person>>& infos)
    {
        std::vector<std::shared_ptr<Person>> people = present(infos);
        std::vector<std::string> keys;
        keys.reserve(people.size());
        for (const auto& person : people) {
            std::string nickName = cleanNickName(textOf(person->nickName));
            std::string key = pinYinKeyForNickName(nickName);
            person->nickName = nickName;
            person->pinYin = key;
            keys.push_back(std::move(key));
        }
        std::vector<std::shared_ptr<Person>> sorted;
        sorted.reserve(people.size());
        for (std::size_t position : sortedPositions(keys))
            sorted.push_back(people[position]);
        return sorted;
    }

    // The distinct first characters of the sorted keys, in order ("#" for an empty key).
    template <class Person>
    static std::vector<std::string> IndexArray(const std::vector<std::shared_ptr<Person>>& infos)
    {
        std::vector<std::string> letters;
        for (const auto& person : ReturnSortChineseArrar(infos)) {
            std::string letter = firstCharacterOfKey(textOf(person->pinYin));
            if (letters.empty() || letters.back() != letter)
                letters.push_back(std::move(letter));
        }
        return letters;
    }

    // The sorted people in runs with the same first key character.
    template <class Person>
    static std::vector<std::vector<std::shared_ptr<Person>>> LetterSortArray(
        const std::vector<std::shared_ptr<Person>>& infos)
    {
        std::vector<std::vector<std::shared_ptr<Person>>> runs;
        std::string last;
        for (const auto& person : ReturnSortChineseArrar(infos)) {
            std::string letter = firstCharacterOfKey(textOf(person->pinYin));
            if (runs.empty() || letter != last)
                runs.emplace_back();
            runs.back().push_back(person);
            last = std::move(letter);
        }
        return runs;
    }

    // The sorted keys.
    template <class Person>
    static std::vector<std::string> SortArray(const std::vector<std::shared_ptr<Person>>& infos)
    {
        std::vector<std::string> keys;
        for (const auto& person : ReturnSortChineseArrar(infos))
            keys.push_back(textOf(person->pinYin));
        return keys;
    }

private:
    // Generated at build time (tools/pinyin-table); the letter of U+4E00 + i at index i.
    static const char kInitialLetters[kInitialLetterCount + 1];

    // For each key in ordinal order, the positions of the names under it in collation order.
    static std::vector<std::pair<std::string, std::vector<std::size_t>>> groupPositions(
        const std::vector<std::string>& nickNames);
    // Positions of the keys in ordinal order, equal keys in input order.
    static std::vector<std::size_t> sortedPositions(const std::vector<std::string>& keys);
    // Trimmed of white space and line breaks, then RemoveSpecialCharacter.
    static std::string cleanNickName(std::string_view nickName);
    static std::string firstCharacterOfKey(const std::string& key);

    template <class T>
    static std::string textOf(const T& field)
    {
        return static_cast<const std::string&>(field);
    }
    // Missing people are left out.
    template <class Person>
    static std::vector<std::shared_ptr<Person>> present(const std::vector<std::shared_ptr<Person>>& infos)
    {
        std::vector<std::shared_ptr<Person>> people;
        people.reserve(infos.size());
        for (const auto& person : infos)
            if (person)
                people.push_back(person);
        return people;
    }
};
