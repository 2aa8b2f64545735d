/*
 * Records the microphone to a fixed file and reports to a weakly held delegate. startRecord sets
 * up the session, the recorder and a repeating timer; each tick sends time and level, and
 * stopRecord hands over the file's bytes. The timer doubles as the sign that a recording is open,
 * so stopRecord and cancelRecord do nothing without it.
 */
#include "media/players/LumoMp3Recorder.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/process/AppFolders.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

void deleteFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing, and a file that does not exist is
    // no error.
    std::filesystem::remove(path, ignored);
}

foundation::Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, such as a deleted short recording, gives empty bytes.
    if (!in)
        return {};
    return foundation::Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

std::shared_ptr<LumoMp3Recorder> LumoMp3Recorder::initWithDelegate(std::weak_ptr<LumoMp3RecorderDelegate> delegate)
{
    // Uses new because the constructor is private and std::make_shared cannot reach it.
    return std::shared_ptr<LumoMp3Recorder>(new LumoMp3Recorder(std::move(delegate)));
}

LumoMp3Recorder::LumoMp3Recorder(std::weak_ptr<LumoMp3RecorderDelegate> delegate)
    : delegate_(std::move(delegate))
    , path_(mp3Path())
{
}

LumoMp3Recorder::~LumoMp3Recorder() { dropTimer(); }

std::filesystem::path LumoMp3Recorder::cafPath() { return foundation::AppFolders::home() / "myRecord.caf"; }

std::filesystem::path LumoMp3Recorder::mp3Path() { return foundation::AppFolders::home() / "mp3.caf"; }

void LumoMp3Recorder::startRecord()
{
    auto& session = devices::AudioSession::shared();
    (void)session.setCategory(devices::AudioCategory::PlayAndRecord);
    (void)session.setActive(true);

    devices::AudioRecorderSettings settings;
    settings.format = devices::kAudioFormatLinearPCM;
    settings.sampleRate = 44100;
    settings.channels = 1;
    settings.bitDepth = 16;
    settings.quality = devices::AudioQuality::Medium;
    // Dropped before the recorder is replaced, so that if creation fails no tick can reach a null
    // recorder_ and a later stop returns early.
    dropTimer();
    recorder_ = devices::AudioRecorder::create(cafPath(), settings);
    if (!recorder_)
        return;
    recorder_->setMeteringEnabled(true);
    recorder_->prepareToRecord();
    recorder_->record();
    recordTime_ = 0;
    // A weak reference keeps the timer from holding the recorder alive.
    std::weak_ptr<LumoMp3Recorder> weak = weak_from_this();
    playTimer_ = foundation::Timer::scheduled(0.1, true, [weak](foundation::Timer&) {
        if (auto self = weak.lock())
            self->countVoiceTime();
    });
}

void LumoMp3Recorder::countVoiceTime()
{
    recordTime_ += 0.1f;
    recorder_->updateMeters();
    // Converts decibels to a linear level: 0 gives 1 and -20 gives 0.1. The next line smooths it;
    // from 0, two peaks of 1 give 0.05 and then 0.0975.
    float peak = std::pow(10.0f, 0.05f * recorder_->peakPower(0));
    lowPassResults_ = 0.05f * peak + 0.95f * lowPassResults_;
    if (auto delegate = delegate_.lock())
        delegate->recordingVolume(recordTime_, lowPassResults_);
}

void LumoMp3Recorder::stopRecord()
{
    if (!playTimer_)
        return;
    double seconds = recorder_->currentTime();
    recorder_->stop();
    // A recording of exactly 1 s is deleted too. The file is read after this, so the delegate then
    // gets empty bytes.
    if (seconds <= 1)
        recorder_->deleteRecording();
    if (auto delegate = delegate_.lock())
        delegate->endConvertWithData(readFile(cafPath()));
    dropTimer();
}

void LumoMp3Recorder::cancelRecord()
{
    if (!playTimer_)
        return;
    recorder_->stop();
    recorder_->deleteRecording();
    dropTimer();
}

bool LumoMp3Recorder::isRecording() const { return recorder_ && recorder_->isRecording(); }

void LumoMp3Recorder::deleteCafCache() { deleteFile(cafPath()); }

void LumoMp3Recorder::deleteMp3Cache() { deleteFile(mp3Path()); }

void LumoMp3Recorder::dropTimer()
{
    if (playTimer_)
        playTimer_->invalidate();
    playTimer_.reset();
}
