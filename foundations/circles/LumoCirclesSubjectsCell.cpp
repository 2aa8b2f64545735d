/*
 * Fills a table card for one discussion topic, from its author down to its like and comment
 * counts. The constructor creates the views and hangs them from one another in a vertical chain
 * that ends at the content's bottom, so the card's height follows from what it shows. setInfo()
 * stores the topic and refills the card, remaking the constraints that depend on it, and
 * layOutKind() decides whether pictures, a vote or neither stands between the text and the circle
 * tag. The topic object is shared with its owner: a like's answer is written into it first and
 * reaches the views only if the card still holds that topic.
 */
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "api/LumoCirclesRequestManager.h"
#include "api/LumoTransfer.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <vector>

namespace {

std::shared_ptr<kit::Label> subjectsCellLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

// Title and text share these limits: at most three lines, broken at any character, so a long run
// without spaces still fills its lines.
std::shared_ptr<LumoEmojiLabel> subjectsCellTextLabel()
{
    auto label = std::make_shared<LumoEmojiLabel>();
    label->setNumberOfLines(3);
    label->setLineBreakMode(kit::LineBreakMode::CharWrap);
    return label;
}

std::shared_ptr<LumoImageTextButton> subjectsCellCountButton(const char* imageName)
{
    auto button = std::make_shared<LumoImageTextButton>();
    button->setImage(LumoBundleImage::named(imageName), kit::ControlStates::Normal);
    button->setTitleColor(LumoCirclesSubjectsCell::kCountColor, kit::ControlStates::Normal);
    button->titleLabel()->setFont(graphics::Font::system(11));
    button->setButtonTitleWithImageAlignment(3);
    return button;
}

// The addresses as sent, as texts; the first 15, which are all a strip shows.
std::vector<std::string> subjectsCellPictures(const LumoDiscussSubjectInfo& info)
{
    std::vector<std::string> addresses;
    // Since the strip receives only this shortened list, the photo browser opened from a card
    // pages through these 15 at most.
    for (const foundation::Json& address : info.imgURLs.json()) {
        if (addresses.size() == std::size_t(LumoCirclesSlideImageView::kGridButtonCount))
            break;
        addresses.push_back(foundation::JsonReader(address).stringValue());
    }
    return addresses;
}

// The tag's width: the name with its four spaces on each side. The spaces are measured between
// two letters, since a text's measure leaves out the spaces at its end.
double subjectsCellTagWidth(const std::string& name, const graphics::Font& font)
{
    // The difference between the two measures is exactly the four spaces. If they take 12 and the
    // name 30.2, the tag is 30.2 + 2 * 12 = 54.2, rounded up to 55. Rounding down could cut the
    // last letter, as the tag's label clips.
    const double spaces = graphics::TextMeasurer::lineWidth("a    a", font) - graphics::TextMeasurer::lineWidth("aa", font);
    return std::ceil(graphics::TextMeasurer::lineWidth(name, font) + 2 * spaces);
}

// The author is shown only when the flag is present and zero and a user with a nickname came
// along. A missing flag therefore counts as anonymous. fillAuthor() reads the user without further
// checks and relies on this.
bool subjectsCellShowsAuthor(const LumoDiscussSubjectInfo& info)
{
    const foundation::Number& flag = info.anonymousFlag;
    return flag.hasValue() && flag.doubleValue() == 0 && info.user && info.user->nickName.hasValue();
}

} // namespace

LumoCirclesSubjectsCell::LumoCirclesSubjectsCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    // The views must exist before setNewCellFrame() ties them together.
    newLayout();
    setNewCellFrame();
}

LumoCirclesSubjectsCell::~LumoCirclesSubjectsCell()
{
    if (praiseTransfer_)
        praiseTransfer_->cancel();
}

std::shared_ptr<LumoCirclesSubjectsCell> LumoCirclesSubjectsCell::self()
{
    // Not usable during construction, when no shared_ptr owns the cell yet.
    return std::static_pointer_cast<LumoCirclesSubjectsCell>(shared_from_this());
}

void LumoCirclesSubjectsCell::newLayout()
{
    kit::View& content = *contentView();

    headerImageView_ = std::make_shared<kit::ImageView>();
    headerImageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    // Half the side as radius turns the square avatar into a circle, once clipping is on.
    headerImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headerImageView_->setClipsToBounds(true);
    nameLabel_ = subjectsCellLabel(12, graphics::Color::black());
    timeLabel_ = subjectsCellLabel(12, kTimeColor);
    toTopImageView_ = std::make_shared<kit::ImageView>();

    titleLabel_ = subjectsCellTextLabel();
    titleLabel_->setFont(graphics::Font::system(16));
    titleLabel_->setTextColor(kTitleColor);
    contentLabel_ = subjectsCellTextLabel();
    // The width at which the text wraps when the label works out its own height: the screen less
    // the margins beside the text.
    contentLabel_->setPreferredMaxLayoutWidth(kit::Screen::main().bounds().width() - kTextInsets);

    picContainerView_ = LumoCirclesSlideImageView::init();
    voteView_ = LumoCirclesVoteView::init();

    circlesTitleView_ = subjectsCellLabel(11, graphics::Color::white());
    circlesTitleView_->setBackgroundColor(kTagColor);
    circlesTitleView_->layer().setCornerRadius(8);
    circlesTitleView_->setClipsToBounds(true);
    circlesTitleView_->setLineBreakMode(kit::LineBreakMode::Clip);

    likeButton_ = subjectsCellCountButton(kPraiseImageName);
    // The cell owns the button and the button owns this action, so a shared pointer captured here
    // would keep the cell alive for good. A plain this is enough, as the action calls back into
    // the button's own cell.
    likeButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { imgTextButtonAction(*likeButton_); }, this);
    commentButton_ = subjectsCellCountButton(kCommentImageName);
    commentButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { commentButtonAction(*commentButton_); }, this);

    lineView_ = std::make_shared<kit::View>();
    lineView_->setBackgroundColor(kBandColor);

    // In the order of the chain, so each view is placed after the one it hangs from.
    for (const auto& view : std::vector<std::shared_ptr<kit::View>>{headerImageView_, nameLabel_, timeLabel_,
             toTopImageView_, titleLabel_, contentLabel_, picContainerView_, voteView_, circlesTitleView_,
             commentButton_, likeButton_, lineView_})
        content.addSubview(view);
}

// Sets up the chain once: avatar, name, time, title, text, the part chosen by layOutKind(), tag
// and closing band. Constraints that depend on the topic are made again on each fill; those of the
// avatar, time, pinned mark, count buttons and band stay as set here.
void LumoCirclesSubjectsCell::setNewCellFrame()
{
    kit::View& content = *contentView();
    headerImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kAvatarTop);
        make.left().equalTo(content).offset(kAvatarLeft);
        make.size().equalTo(kit::Size{kAvatarSide, kAvatarSide});
    });
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*headerImageView_);
        make.left().equalTo(*headerImageView_, kit::LayoutAttribute::Right).offset(kNameGap);
        make.right().equalTo(content).offset(-kInset);
        make.height().equalTo(kLineHeight);
    });
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*nameLabel_, kit::LayoutAttribute::Bottom).offset(kTimeGap);
        make.left().equalTo(*nameLabel_);
        make.right().equalTo(content).offset(-kInset);
        make.height().equalTo(kLineHeight);
    });
    toTopImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content);
        make.right().equalTo(content).offset(-kPinnedRight);
        make.size().equalTo(kit::Size{kPinnedWidth, kPinnedHeight});
    });
    // No height is given, here or for the text below: each label takes the height of its own
    // lines, and whatever hangs under it moves along.
    titleLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*timeLabel_, kit::LayoutAttribute::Bottom).offset(kTitleGap);
        make.left().equalTo(content).offset(kTextLeft);
        make.right().equalTo(content).offset(-kInset);
    });
    contentLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(kTitleGap);
        make.left().equalTo(content).offset(kTextLeft);
        make.right().equalTo(content).offset(-kInset);
    });
    // An empty topic with no record gives the tag its first constraints, so the buttons and the
    // band below have a placed view to hang from before any topic is set.
    layOutKind(LumoDiscussSubjectInfo(), nullptr);
    commentButton_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*circlesTitleView_);
        make.right().equalTo(content).offset(-kInset);
        make.size().equalTo(kit::Size{kButtonWidth, kButtonHeight});
    });
    likeButton_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*circlesTitleView_);
        // The like button hangs from the comment button's left edge, so moving the comment button
        // moves both.
        make.right().equalTo(*commentButton_, kit::LayoutAttribute::Left).offset(-kButtonGap);
        make.size().equalTo(kit::Size{kButtonWidth, kButtonHeight});
    });
    lineView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*circlesTitleView_, kit::LayoutAttribute::Bottom).offset(kGap);
        make.left().right().equalTo(content);
        make.height().equalTo(kBandHeight);
        // Closes the chain. Without this tie to the bottom the card's height would no longer
        // follow from its contents.
        make.bottom().equalTo(content);
    });
}

void LumoCirclesSubjectsCell::setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info)
{
    // Stored before the fill because the tap handlers act on info_. Calling setNewDataWithInfo()
    // directly changes what is shown but leaves taps working on the earlier topic.
    info_ = std::move(info);
    setNewDataWithInfo(info_);
}

void LumoCirclesSubjectsCell::setNewDataWithInfo(const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    // Stands in for a null topic, so that a null clears the card through the same steps instead of
    // leaving the previous topic on it.
    static const LumoDiscussSubjectInfo kNoTopic{};
    const LumoDiscussSubjectInfo& topic = info ? *info : kNoTopic;
    kit::View& content = *contentView();

    // 1. The pinned mark and the room the name leaves for it.
    const bool pinned = topic.topFlag > 0;
    // The empty image removes a mark left by an earlier, pinned topic.
    toTopImageView_->setImage(pinned ? LumoBundleImage::named(kPinnedImageName) : graphics::Image());
    // A remake replaces the label's whole set of constraints, so the unchanged ones are repeated
    // along with the new right edge.
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*headerImageView_);
        make.left().equalTo(*headerImageView_, kit::LayoutAttribute::Right).offset(kNameGap);
        make.right().equalTo(content).offset(pinned ? -kPinnedInset : -kInset);
        make.height().equalTo(kLineHeight);
    });

    // 2. The text line's look: the title's when there is no title.
    const bool hasTitle = !topic.title.empty();
    // Without a title its empty label stays in the chain, so dropping this gap keeps the space
    // under the time from being counted twice.
    const double textGap = hasTitle ? kTitleGap : 0;
    const graphics::Font contentFont = graphics::Font::system(hasTitle ? 14 : 16);
    contentLabel_->setFont(contentFont);
    contentLabel_->setTextColor(hasTitle ? kContentColor : kTitleColor);

    // 3. Title and text.
    fillTexts(topic, contentFont);

    // 4 and 5. The text lines' places, then what follows them by kind.
    titleLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*timeLabel_, kit::LayoutAttribute::Bottom).offset(kTitleGap);
        make.left().equalTo(content).offset(kTextLeft);
        make.right().equalTo(content).offset(-kInset);
    });
    contentLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(textGap);
        make.left().equalTo(content).offset(kTextLeft);
        make.right().equalTo(content).offset(-kInset);
    });
    layOutKind(topic, info);

    // 6. The author, or the topic's made-up name and avatar.
    fillAuthor(topic);

    // 7. Time, circle tag and counts.
    timeLabel_->setText(topic.passedTimeString.str());
    // The four spaces on each side are the tag's padding. subjectsCellTagWidth() measures the same
    // number of them, so the two must change together.
    circlesTitleView_->setText(LumoLocalizedString::fill("    %@    ", {topic.groupName.str()}));
    // Reads back what an earlier like wrote into the topic, so a card that scrolls away and
    // returns still shows it.
    likeButton_->setIsPraised(topic.doYouAwesomed);
    likeButton_->setTitle(std::to_string(topic.awasomCount));
    likeButton_->alignmentValueChanged();
    commentButton_->setTitle(std::to_string(topic.countOfComments));
    commentButton_->alignmentValueChanged();
    content.setNeedsLayout();
}

// A topic that is not an invitation shows title and text plainly. An invitation puts the mark
// before the text if there are both, and before whichever one exists otherwise. With neither,
// marked() gives nothing and both labels stay blank.
void LumoCirclesSubjectsCell::fillTexts(const LumoDiscussSubjectInfo& topic, const graphics::Font& contentFont)
{
    const std::string& title = topic.title.str();
    const std::string& text = topic.content.str();
    titleLabel_->setFont(graphics::Font::system(16));
    titleLabel_->setTextColor(kTitleColor);
    // Both labels are cleared first because some branches below set only one of them, and the
    // other would keep the previous topic's words.
    titleLabel_->setEmojiText("");
    contentLabel_->setEmojiText("");
    const auto marked = [](const std::string& tail, const graphics::Font& font) {
        // The lead is empty, so the mark starts at position 0 and the tail follows it directly.
        return setLabelAttributString(std::string(kInviteMark) + tail, "", tail, font);
    };
    if (!topic.isInvitee) {
        titleLabel_->setEmojiText(title);
        contentLabel_->setEmojiText(text);
    } else if (!title.empty() && !text.empty()) {
        titleLabel_->setEmojiText(title);
        if (auto mark = marked(text, contentFont))
            contentLabel_->setText(*mark);
    } else if (!title.empty()) {
        if (auto mark = marked(title, graphics::Font::system(16)))
            titleLabel_->setText(*mark);
    } else if (auto mark = marked(text, graphics::Font::system(16))) {
        // A text without a title goes into the title's label, marked and in the title's size; the
        // text label stays blank.
        titleLabel_->setText(*mark);
    }
}

// Places what stands between the text and the tag, then hangs the tag from it. The topic is always
// a valid object, while the record is the shared pointer handed on to the vote view and may be
// null.
void LumoCirclesSubjectsCell::layOutKind(
    const LumoDiscussSubjectInfo& topic, const std::shared_ptr<LumoDiscussSubjectInfo>& record)
{
    kit::View& content = *contentView();
    const double width = kit::Screen::main().bounds().width();
    // The default when neither strip nor vote block is shown: the tag follows the text directly.
    const kit::View* tagAnchor = contentLabel_.get();

    if (topic.circlesType == LumoDiscussSubjectInfo::kTypeVote) {
        // Hiding the strip would not stop its downloads; the empty list cancels those of an
        // earlier topic and sets the strip's height to 0.
        picContainerView_->setPicPathStringsArray({}, width - kStripInsets);
        picContainerView_->setHidden(true);
        voteView_->setHidden(false);
        voteView_->setInfo(record);
        voteView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*contentLabel_, kit::LayoutAttribute::Bottom).offset(kGap);
            make.left().equalTo(content).offset(kTextLeft);
            make.right().equalTo(content).offset(-kInset);
            make.height().equalTo(kVoteHeight);
        });
        tagAnchor = voteView_.get();
    } else if (topic.circlesType == LumoDiscussSubjectInfo::kTypeTopic) {
        const auto pictures = subjectsCellPictures(topic);
        // Has to come before the height is read below, since this call lays out the grid and sets
        // the strip's frame from it. The constraint then repeats that height, so the tag starts
        // under the last row.
        picContainerView_->setPicPathStringsArray(pictures, width - kStripInsets);
        picContainerView_->setHidden(false);
        // Every strip with pictures keeps its gap, also one of more than six.
        const double gap = pictures.empty() ? 0 : kGap;
        const double stripHeight = pictures.empty() ? 0 : picContainerView_->frame().height();
        picContainerView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*contentLabel_, kit::LayoutAttribute::Bottom).offset(gap);
            make.left().equalTo(content).offset(kTextLeft);
            make.right().equalTo(content).offset(-kTextLeft);
            make.height().equalTo(stripHeight);
        });
        voteView_->setHidden(true);
        // Replaces the constraints of an earlier vote topic, which held the block under the text
        // at its full height. Nothing hangs from it now, as the tag follows the strip.
        voteView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*picContainerView_, kit::LayoutAttribute::Bottom);
            make.left().equalTo(content).offset(kTextLeft);
            make.right().equalTo(content).offset(-kInset);
            make.height().equalTo(0);
        });
        tagAnchor = picContainerView_.get();
    } else {
        // For any other type both parts are hidden and the anchor stays on the text, so neither
        // adds to the card's height.
        picContainerView_->setPicPathStringsArray({}, width - kStripInsets);
        picContainerView_->setHidden(true);
        voteView_->setHidden(true);
    }
    // Measured with the label's current font, so a change of that font must come before this call
    // to count.
    const double tagWidth = subjectsCellTagWidth(topic.groupName.str(), circlesTitleView_->font());
    circlesTitleView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*tagAnchor, kit::LayoutAttribute::Bottom).offset(kGap);
        make.left().equalTo(content).offset(kTextLeft);
        make.width().equalTo(tagWidth);
    });
}

void LumoCirclesSubjectsCell::fillAuthor(const LumoDiscussSubjectInfo& topic)
{
    if (subjectsCellShowsAuthor(topic)) {
        const graphics::Image placeholder = LumoCommonMethod::returnSexHead(topic.user->sex);
        // A search limited to position 0 is a prefix test: an address starting with "http" or
        // "https" passes, while one like "/head.png" gets the placeholder only.
        const std::string& address = topic.user->avasterURL.str();
        // The address is used as sent: only an absolute one can load.
        if (address.rfind("http", 0) == 0)
            UIImageViewUrlString::setImageWithUrlString(*headerImageView_, topic.user->avasterURL, placeholder);
        else
            headerImageView_->setImage(placeholder);
        nameLabel_->setText(topic.user->nickName.str());
        return;
    }
    // Name and picture are both derived from the topic's Id. The user is not read on this path and
    // may be null.
    nameLabel_->setText(LumoLocalizedString::fill("%@", {LumoCommonMethod::randomNameWithId(topic.Id)}));
    headerImageView_->setImage(LumoBundleImage::named(LumoCommonMethod::randomImageNameWithId(topic.Id)));
}

// Colours a text made of lead, mark and tail, in that order; the full text must be built that way
// or the ranges miss their parts. An empty tail gives no text at all, which callers use to leave a
// label blank.
std::optional<graphics::AttributedString> LumoCirclesSubjectsCell::setLabelAttributString(const std::string& fullText,
    const std::string& leadText, const std::string& tailText, const graphics::Font& font)
{
    if (tailText.empty())
        return std::nullopt;
    graphics::AttributedString text(fullText);
    // Lengths are taken from attributed strings because ranges count in their units, while
    // std::string counts bytes and would run too far on text outside ASCII.
    const std::size_t lead = graphics::AttributedString(leadText).length();
    const std::size_t tail = graphics::AttributedString(tailText).length();
    graphics::TextAttributes mark;
    mark.foregroundColor = kInviteMarkColor;
    text.addAttributes(mark, {lead, kInviteMarkLength});
    graphics::TextAttributes rest;
    rest.foregroundColor = kTitleColor;
    // The tail starts right behind the mark: with no lead and a tail of length 5, this covers the
    // 5 units from kInviteMarkLength on.
    text.addAttributes(rest, {lead + kInviteMarkLength, tail});
    graphics::TextAttributes whole;
    whole.font = font;
    graphics::ParagraphStyle paragraph;
    paragraph.alignment = graphics::TextAlignment::Left;
    paragraph.lineSpacing = 3;
    whole.paragraphStyle = paragraph;
    // Given no range, so font and line spacing apply to the mark and the tail alike.
    text.addAttributes(whole);
    return text;
}

// A topic already liked only brings up a message. Otherwise the like is sent, and the views change
// when the answer arrives, not at the tap; an error leaves count and state as they were.
void LumoCirclesSubjectsCell::imgTextButtonAction(LumoImageTextButton& button)
{
    if (button.isPraised()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kPraisedMessage));
        return;
    }
    if (!info_)
        return;
    std::weak_ptr<LumoCirclesSubjectsCell> weak = self();
    // Held strongly, unlike the cell, so the result can be stored even if the card has gone or
    // moved on to another topic by then.
    std::shared_ptr<LumoDiscussSubjectInfo> topic = info_;
    praiseTransfer_ = LumoCirclesRequestManager::postSubjectAwesomeToSubjectWithSubjectId(
        foundation::Value(topic->subjectId),
        [weak, topic](const foundation::Json& answer) {
            // The count in the answer is used only when the flag is a true number and a size is
            // there; otherwise the known count goes up by one. From 7, an answer with flag 1 and
            // size 9 gives 9, and one without a size gives 8.
            const foundation::JsonReader reader(answer);
            // The topic carries the result, so a card filled with it again shows it.
            if (reader["flag"].isNumber() && reader["flag"].boolValue() && reader.contains("size"))
                topic->awasomCount = reader["size"].integerValue();
            else
                topic->awasomCount += 1;
            topic->doYouAwesomed = true;
            auto cell = weak.lock();
            // Table cells are reused, so the card may hold another topic by now. Comparing the
            // pointers keeps this count off the wrong card.
            if (!cell || cell->info_ != topic)
                return;
            cell->likeButton_->setIsPraised(true);
            cell->likeButton_->setTitle(std::to_string(topic->awasomCount));
            cell->likeButton_->alignmentValueChanged();
        },
        [](const net::Error&, bool) {});
}

void LumoCirclesSubjectsCell::commentButtonAction(kit::Button& button)
{
    // The shared pointer keeps the listener alive during the call. It is asked first whether it
    // handles this message, and the topic passed on is null when none was set.
    auto listener = delegate();
    if (listener && listener->answersDidClickedComment())
        listener->didClickedComment(button, info_);
}
