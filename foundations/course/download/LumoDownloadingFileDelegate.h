#pragma once

// The one listener of the download queue (the offline screens): progress of a course and its
// failures. Both members are optional; the defaults do nothing. Called on the main thread.
#include "foundations/course/download/LumoDownloadFileInfo.h"

#include <memory>

class LumoDownloadingFileDelegate {
public:
    virtual ~LumoDownloadingFileDelegate() = default;

    // Overall progress of the course, 0 to 1.
    virtual void setDownloadingProgress(double progress, const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
    {
        (void)progress;
        (void)fileInfo;
    }
    // A transfer or the encryption of its file failed; the course is paused.
    virtual void downloadingFaildWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
    {
        (void)fileInfo;
    }
};
