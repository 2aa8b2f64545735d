#pragma once

// The phone's music picker: a screen presented modally that lists the items of the music
// library whose type is in its media-type mask, under its prompt, with a cancel and a done
// button. With multiple selection a tap marks or unmarks an item and done picks the marked ones
// in library order; without it a tap picks that one item. Its delegate (held weakly) hears the
// pick or the cancel on the main run loop, after the tap; the picker never dismisses itself.
//
// The library is process-wide (setLibrary; empty until the device layer or a test fills it).
// Main thread only.
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class Button;
class MediaPickerController;

// Kinds of music item, with the phone's bits; a mask of them selects items.
using MediaItemTypes = unsigned;
namespace MediaItemType {
inline constexpr MediaItemTypes Music = 1 << 0;
inline constexpr MediaItemTypes Podcast = 1 << 1;
inline constexpr MediaItemTypes AudioBook = 1 << 2;
inline constexpr MediaItemTypes AudioITunesU = 1 << 3;
inline constexpr MediaItemTypes AnyAudio = 0xff;
} // namespace MediaItemType

struct MediaItem {
    std::string persistentId;
    std::string title;
    MediaItemTypes type = MediaItemType::Music;
    bool operator==(const MediaItem&) const = default;
};

class MediaPickerControllerDelegate {
public:
    virtual ~MediaPickerControllerDelegate() = default;
    virtual void didPickMediaItems(MediaPickerController&, const std::vector<MediaItem>&) {}
    virtual void didCancel(MediaPickerController&) {}
};

class MediaPickerController : public ViewController {
public:
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr double kRowHeight = 44;

    static void setLibrary(std::vector<MediaItem> items);
    static const std::vector<MediaItem>& library();

    explicit MediaPickerController(MediaItemTypes types = MediaItemType::AnyAudio);

    MediaItemTypes mediaTypes() const { return types_; }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
    bool allowsPickingMultipleItems() const { return multiple_; }
    void setAllowsPickingMultipleItems(bool allows) { multiple_ = allows; }
    std::shared_ptr<MediaPickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<MediaPickerControllerDelegate>& delegate) { delegate_ = delegate; }

    // The library items the picker lists, and which are marked.
    const std::vector<MediaItem>& items() const { return items_; }
    bool isMarked(std::size_t index) const { return index < marked_.size() && marked_[index]; }

    // What the picker's buttons do: tap item `index`, done, cancel.
    void tapItem(std::size_t index);
    void done();
    void cancel();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void pick(std::vector<MediaItem> items);

    MediaItemTypes types_;
    std::string prompt_;
    bool multiple_ = false;
    std::weak_ptr<MediaPickerControllerDelegate> delegate_;
    std::vector<MediaItem> items_;
    std::vector<bool> marked_;
    std::vector<std::shared_ptr<Button>> rows_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<Button> done_;
};

} // namespace kit
