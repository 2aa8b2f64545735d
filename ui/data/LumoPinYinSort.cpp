#include "ui/data/LumoPinYinSort.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Collator.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/text/Transliterator.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <numeric>

namespace {

// The nickname clean-up set, as code points.
constexpr std::u32string_view kSpecialCharacters
    = U",.？、 ~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&（）——+|《》$_€";

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string codePoints(std::string_view text)
{
    std::u32string out;
    for (char16_t unit : foundation::toUtf16(text))
        out.push_back(unit);
    // Join surrogate pairs.
    std::u32string joined;
    joined.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char32_t c = out[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
            joined.push_back(0x10000 + ((c - 0xD800) << 10) + (out[i + 1] - 0xDC00));
            ++i;
        } else {
            joined.push_back(c);
        }
    }
    return joined;
}

// Sorts the sections one task each: helpers on the global queue and the calling thread take
// sections from a shared counter, and the caller waits only for sections already taken, so it
// never waits for a helper that has not started (no deadlock when called from the queue).
class SectionSorter : public std::enable_shared_from_this<SectionSorter> {
public:
    SectionSorter(std::vector<std::vector<std::size_t>*> sections, const std::vector<std::string>& names)
        : sections_(std::move(sections)), names_(names), collator_(foundation::Collator::device())
    {
    }

    void run()
    {
        const std::size_t helpers = std::min<std::size_t>(sections_.size() > 0 ? sections_.size() - 1 : 0, 7);
        for (std::size_t i = 0; i < helpers; ++i)
            foundation::DispatchQueue::global().async([self = shared_from_this()] { self->work(); });
        work();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_ == taken_; });
    }

private:
    void work()
    {
        for (;;) {
            std::size_t index = 0;
            {
                std::lock_guard lock(mutex_);
                index = taken_;
                if (index >= sections_.size())
                    return;
                ++taken_;
            }
            std::vector<std::size_t>& section = *sections_[index];
            std::stable_sort(section.begin(), section.end(),
                [this](std::size_t a, std::size_t b) { return collator_.less(names_[a], names_[b]); });
            std::lock_guard lock(mutex_);
            ++finished_;
            done_.notify_all();
        }
    }

    std::vector<std::vector<std::size_t>*> sections_;
    // Both outlive every section task: run() returns only after the last taken one finished,
    // and later helpers take none.
    const std::vector<std::string>& names_;
    const foundation::Collator& collator_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::size_t taken_ = 0;
    std::size_t finished_ = 0;
};

} // namespace

char LumoPinYinSort::chinese_initial_letter(char32_t character)
{
    if (character >= kFirstTableCharacter && character <= kLastTableCharacter)
        return kInitialLetters[character - kFirstTableCharacter];
    if (character < 0x80)
        return static_cast<char>(character);
    // Keys hold ASCII only: a character outside the table is "#", never one byte of itself.
    return '#';
}

std::string LumoPinYinSort::getFirstLetterFromString(std::string_view text)
{
    if (text.empty())
        return kOtherKey;
    const std::string latin = foundation::Transliterator::stripDiacritics(foundation::Transliterator::toLatin(text));
    // The first character of the text capitalised word by word: the first letter in upper case.
    const char first = latin.empty() ? '\0' : latin.front();
    if (first >= 'a' && first <= 'z')
        return std::string(1, static_cast<char>(first - 'a' + 'A'));
    if (first >= 'A' && first <= 'Z')
        return std::string(1, first);
    return kOtherKey;
}

std::string LumoPinYinSort::RemoveSpecialCharacter(std::string_view text)
{
    std::u32string kept;
    for (char32_t c : codePoints(text))
        if (kSpecialCharacters.find(c) == std::u32string_view::npos)
            kept.push_back(c);
    std::string out;
    for (char32_t c : kept)
        out += foundation::fromCodePoint(c);
    return out;
}

std::string LumoPinYinSort::pinYinKeyForNickName(std::string_view nickName)
{
    if (nickName.empty())
        return {};
    const bool latinOnly = std::all_of(nickName.begin(), nickName.end(),
        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    if (latinOnly)
        return foundation::capitalized(nickName);
    std::string key;
    for (char32_t c : codePoints(nickName)) {
        char letter = chinese_initial_letter(c);
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        key.push_back(letter);
    }
    return key;
}

std::vector<std::pair<std::string, std::vector<std::size_t>>> LumoPinYinSort::groupPositions(
    const std::vector<std::string>& nickNames)
{
    std::map<std::string, std::vector<std::size_t>> byKey;
    for (std::size_t i = 0; i < nickNames.size(); ++i)
        byKey[getFirstLetterFromString(nickNames[i])].push_back(i);

    std::vector<std::pair<std::string, std::vector<std::size_t>>> groups(
        std::make_move_iterator(byKey.begin()), std::make_move_iterator(byKey.end()));
    std::vector<std::vector<std::size_t>*> sections;
    for (auto& group : groups)
        if (group.second.size() > 1)
            sections.push_back(&group.second);
    if (!sections.empty())
        std::make_shared<SectionSorter>(std::move(sections), nickNames)->run();
    return groups;
}

std::vector<std::size_t> LumoPinYinSort::sortedPositions(const std::vector<std::string>& keys)
{
    std::vector<std::size_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(positions.begin(), positions.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return positions;
}

std::string LumoPinYinSort::cleanNickName(std::string_view nickName)
{
    return RemoveSpecialCharacter(foundation::trimWhitespaceAndNewlines(nickName));
}

std::string LumoPinYinSort::firstCharacterOfKey(const std::string& key)
{
    return key.empty() ? std::string(kOtherKey) : key.substr(0, 1);
}
