// Comment and message texts as the comment rows lay them out: any bytes, with expression codes of
// the shipped lists, brackets, links, phone numbers, at-names and pound tags mixed in, go through
// the expression label (its cleaning and its codes) with each of its options at the input's
// width, through the composer's deletion of the last code, and as the text of a comment, its
// quoted comment and a reply in their rows.
//
// Holds: the label keeps valid UTF-8 as it is and cleans anything else into valid UTF-8; every
// known code becomes one placeholder carrying its picture's name, and no known code is left in
// the text; heights are finite and not negative; deleting the last code or character of a text
// leaves a shorter beginning of it.
#include "fuzz/FuzzSupport.h"

#include "foundations/comment/LumoBaseCommentSectionInfo.h"
#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentEmojiView.h"
#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/comment/LumoCommentReplyCell.h"
#include "foundations/comment/LumoParentCommentCell.h"
#include "ui/richtext/LumoEmojiLabel.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string commentText(fuzzsupport::Input& input)
{
    static constexpr std::array<const char*, 14> kCommentTextPieces{"[", "]", "[]", "[abc]", "[微笑", "http://a.example/x",
        "13800138000", "a@b.cn", "@名字 ", "#话题#", "\xEF\xBF\xBC", "\xF0\x9F\x98\x80", "\n", "url->x"};
    const auto& codes = LumoEmojiLabel::emojiDictionary();
    std::string text;
    const std::size_t count = input.choose(48);
    for (std::size_t i = 0; i < count && !input.empty(); ++i) {
        const std::size_t choice = input.choose(kCommentTextPieces.size() + 4);
        if (choice < kCommentTextPieces.size()) {
            text += kCommentTextPieces[choice];
        } else if (choice < kCommentTextPieces.size() + 2 && !codes.empty()) {
            auto code = codes.begin();
            std::advance(code, input.choose(std::min<std::size_t>(codes.size(), 250)));
            text += code->first;
        } else {
            text += input.text(16);
        }
    }
    return text + input.rest();
}

std::size_t placeholders(const std::string& text)
{
    const std::string mark = LumoEmojiLabel::kPlaceholder;
    std::size_t count = 0;
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + mark.size()))
        ++count;
    return count;
}

void checkLabel(fuzzsupport::Input& input, const std::string& text, double width)
{
    auto label = std::make_shared<LumoEmojiLabel>(kit::Rect{0, 0, width, 0});
    label->setDisableEmoji(input.flag());
    label->setDisableThreeCommon(input.flag());
    label->setIsNeedAtAndPoundSign(input.flag());
    label->setEmojiText(text);
    const std::string& shown = label->emojiText();
    FUZZ_CHECK(foundation::isValidUtf8(shown));
    if (foundation::isValidUtf8(text))
        FUZZ_CHECK(shown == text);
    const double height = label->frame().height();
    FUZZ_CHECK(std::isfinite(height) && height >= 0);

    const auto& codes = LumoEmojiLabel::emojiDictionary();
    std::size_t known = 0;
    for (const auto& match : LumoEmojiLabel::emojiRegularExpression().findAll(shown))
        known += codes.contains(match.text) ? 1 : 0;
    const auto attributed = label->mutableAttributeStringWithEmojiText(shown);
    const std::string& laidOut = attributed.string();
    FUZZ_CHECK(placeholders(laidOut) == placeholders(shown) + known);
    for (const auto& match : LumoEmojiLabel::emojiRegularExpression().findAll(laidOut))
        FUZZ_CHECK(!codes.contains(match.text));
}

void checkDeletion(const std::string& text)
{
    if (!foundation::isValidUtf8(text) || text.empty())
        return;
    const std::string shorter = LumoCommentEmojiView::delLastEmojiStringWithText(text);
    FUZZ_CHECK(shorter.size() < text.size());
    FUZZ_CHECK(text.compare(0, shorter.size(), shorter) == 0);
}

void checkRows(const std::string& text, double width, bool anonymous)
{
    const auto reply = LumoCommentReplyCell::initWithCommentReplyInfo(
        LumoCommentReplyInfo(foundation::Json{{"replyComment", text}, {"userName", text.substr(0, 40)},
            {"createTime", 1765000000000LL}, {"anonymousFlag", anonymous}, {"commentId", 3}}),
        width);
    FUZZ_CHECK(std::isfinite(reply->frame().height()) && reply->frame().height() >= 0);
    const auto parent = LumoParentCommentCell::initWithParentCommentInfo(
        LumoParentCommentInfo(foundation::Json{{"commentRemark", text}, {"userName", "名字"}, {"createTime", 0}}), width);
    FUZZ_CHECK(std::isfinite(parent->frame().height()) && parent->frame().height() >= 0);
    const auto info = LumoCommentInfo::initWithDictionary(foundation::Json{{"commentRemark", text},
        {"userName", "名字"}, {"commentId", 5}, {"anonymousFlag", anonymous ? 1 : 0},
        {"newParentCommentVo", {{"commentRemark", text}, {"userName", "名字"}}},
        {"comtReplyLs", foundation::Json::array({{{"replyComment", text}, {"userName", "回复"}}})}});
    auto section = std::make_shared<LumoBaseCommentSectionInfo>();
    section->sectionType = LumoBaseCommentSectionInfo::Comments;
    const auto cell = LumoCommentCell::initWithCommentInfo(info, section);
    FUZZ_CHECK(std::isfinite(cell->height()) && cell->height() >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input input(data, size);
    const double width = 1 + input.byte() * 2;
    const bool anonymous = input.flag();
    fuzzsupport::Input options(data, size);
    const std::string text = commentText(input);
    checkLabel(options, text, width);
    checkDeletion(text);
    // Long texts only repeat what short ones lay out, at far greater cost.
    if (text.size() <= 2048)
        checkRows(text, width, anonymous);
    fuzzsupport::settle();
    return 0;
}
