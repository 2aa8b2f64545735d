#pragma once

// The row of the download pages and the batch list (64 high): the course title, its column tag,
// its first competency and the size of the download; an in-progress row also carries the round
// progress button at its right end, and the title then ends 10 points before it.
#include "platform/kit/lists/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class ImageView;
class Label;
} // namespace kit
class LumoCompetencyInfo;
class LumoCourseDetailsInfo;
class LumoCourseInfo;
class LumoDownloadingButton;

class LumoDownloadGeneralCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 64;
    static double height() { return kHeight; }

    LumoDownloadGeneralCell(const std::string& title, const std::string& columnName, const std::string& firstCompetencyName);
    static std::shared_ptr<LumoDownloadGeneralCell> initWithTitle(
        const std::string& title, const std::string& columnName, const std::string& firstCompetencyName);
    // Null records give an empty row.
    static std::shared_ptr<LumoDownloadGeneralCell> initWithCourseInfo(const std::shared_ptr<LumoCourseInfo>& info);
    static std::shared_ptr<LumoDownloadGeneralCell> initWithCourseDetailsInfo(
        const std::shared_ptr<LumoCourseDetailsInfo>& info);

    // The size as "1024.0B", "1.0K", "4.8M", "3.0G"; a size below 1 leaves the label as it is.
    void setFileSizeLabelTextWithFileSize(std::int64_t fileSize);
    // Each competency's name followed by a space.
    static std::string competencyStringWithCompetencyInfos(const std::vector<std::shared_ptr<LumoCompetencyInfo>>& infos);

    // Puts the progress button at the right end (and the empty speed label), narrowing the title.
    void setDownloadingButton(std::shared_ptr<LumoDownloadingButton> button);
    // Puts a view at the right end, vertically centred, and ends the title where it begins.
    void setAccessoryOnRight(const std::shared_ptr<kit::View>& view);

    const std::shared_ptr<kit::ImageView>& tableImageView() const { return tableImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& tableNameLabel() const { return tableNameLabel_; }
    const std::shared_ptr<kit::Label>& competencyLabel() const { return competencyLabel_; }
    const std::shared_ptr<kit::Label>& fileSizeLabel() const { return fileSizeLabel_; }
    const std::shared_ptr<LumoDownloadingButton>& downloadingButton() const { return downloadingButton_; }
    const std::shared_ptr<kit::Label>& speedLabel() const { return speedLabel_; }

private:
    std::shared_ptr<kit::ImageView> tableImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> tableNameLabel_;
    std::shared_ptr<kit::Label> competencyLabel_;
    std::shared_ptr<kit::Label> fileSizeLabel_;
    std::shared_ptr<LumoDownloadingButton> downloadingButton_;
    std::shared_ptr<kit::Label> speedLabel_;
};
