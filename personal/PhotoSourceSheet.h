#pragma once

// The sheet the profile and feedback pages open for a picture: "拍照" (only with a camera the
// user lets the client use), "从手机相册选择" and "取消"; a choice presents the image picker
// of that source, editing allowed, reporting to the screen.
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <memory>

namespace personal_pictures {

inline constexpr const char* kTakePhotoTitle = "拍照";
inline constexpr const char* kLibraryTitle = "从手机相册选择";
inline constexpr const char* kCancelTitle = "取消";

// Shows the sheet over the screen and returns it (the screen keeps it while it shows).
template <class Screen>
std::shared_ptr<kit::AlertController> showPhotoSourceSheet(const std::shared_ptr<Screen>& screen);

// Presents the picker of the source over the screen, which is its delegate.
void presentPicker(kit::ViewController& screen, const std::shared_ptr<kit::ImagePickerControllerDelegate>& delegate,
    kit::ImagePickerSourceType source);

// Whether "拍照" is offered.
bool cameraOffered();

template <class Screen>
std::shared_ptr<kit::AlertController> showPhotoSourceSheet(const std::shared_ptr<Screen>& screen)
{
    auto sheet = kit::AlertController::make("", "", kit::AlertController::Style::ActionSheet);
    const std::weak_ptr<Screen> weak = screen;
    auto open = [weak](kit::ImagePickerSourceType source) {
        return [weak, source] {
            if (auto page = weak.lock())
                presentPicker(*page, page, source);
        };
    };
    if (cameraOffered())
        sheet->addAction({kTakePhotoTitle, kit::AlertController::ActionStyle::Destructive, open(kit::ImagePickerSourceType::Camera)});
    sheet->addAction({kLibraryTitle, kit::AlertController::ActionStyle::Default, open(kit::ImagePickerSourceType::PhotoLibrary)});
    sheet->addAction({kCancelTitle, kit::AlertController::ActionStyle::Cancel, {}});
    sheet->show();
    return sheet;
}

} // namespace personal_pictures
