/*
 * Records one sound and plays it back through the platform's recorder and player, each made on
 * demand and held until it is stopped or, for the player, until it finishes. Starting makes the
 * recorder, stopping lets go of it, and the finish report then hands the file's path to the stored
 * block and after it to the delegate. The path outlives the recorder, so playback can follow a
 * stop without being given a path.
 */
#include "library/LumoSoundRecorder.h"

#include "ui/data/NSDateTimestamp.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/time/Date.h"

namespace {

// A recording larger than this is not read back for playback.
constexpr std::uintmax_t kMaxSoundBytes = 200ull * 1024 * 1024;

devices::AudioRecorderSettings voiceSettings()
{
    devices::AudioRecorderSettings settings;
    settings.format = devices::kAudioFormatMPEG4AAC;
    settings.sampleRate = 44100.0;
    settings.channels = 1;
    settings.quality = devices::AudioQuality::Min;
    settings.sampleRateConverterQuality = devices::AudioQuality::Min;
    settings.bitDepth = 8;
    return settings;
}

} // namespace

// Plain new, because std::make_shared cannot reach the private constructor. The object must be
// owned by a shared_ptr, since weak_from_this supplies the delegate of both recorder and player.
std::shared_ptr<LumoSoundRecorder> LumoSoundRecorder::init()
{
    return std::shared_ptr<LumoSoundRecorder>(new LumoSoundRecorder());
}

LumoSoundRecorder::~LumoSoundRecorder()
{
    if (player_)
        player_->stop();
}

std::shared_ptr<devices::AudioRecorder> LumoSoundRecorder::recorder()
{
    if (recorder_)
        return recorder_;
    // Name and path are taken anew for each recorder made. When create answers null, recorder_
    // stays empty and the next call tries again.
    fileName_ = NSDateTimestamp::stringFromDate(foundation::Date::now(), kFileNameFormat);
    m4aPath_ = (foundation::AppFolders::documents() / (fileName_ + ".m4a")).string();
    devices::AudioSession::shared().setCategory(devices::AudioCategory::Record);
    recorder_ = devices::AudioRecorder::create(m4aPath_, voiceSettings());
    if (recorder_) {
        // Without metering, decibels() would have no level to read.
        recorder_->setMeteringEnabled(true);
        recorder_->setDelegate(weak_from_this());
    }
    return recorder_;
}

void LumoSoundRecorder::startRecorder(std::function<void(const std::string& path)> finishRecording)
{
    // A paused recorder is not recording, so it passes this test and recorder() answers that same
    // recorder with its file. While recording, only the block is replaced.
    if (!isRecording()) {
        if (auto made = recorder()) {
            made->prepareToRecord();
            made->record();
        }
    }
    FinishRecording = std::move(finishRecording);
}

void LumoSoundRecorder::pauseRecorder()
{
    if (recorder_ && recorder_->isRecording())
        recorder_->pause();
}

void LumoSoundRecorder::stopRecorder()
{
    // Held here: the recorder reports while it stops.
    if (auto stopping = std::exchange(recorder_, nullptr))
        stopping->stop();
}

bool LumoSoundRecorder::isRecording() const { return recorder_ && recorder_->isRecording(); }

void LumoSoundRecorder::removeSoundRecorder()
{
    if (auto stopping = std::exchange(recorder_, nullptr)) {
        // The delegate is cleared before the stop so that no finish report goes out for a file
        // that is deleted just below.
        stopping->setDelegate({});
        stopping->stop();
    }
    if (!m4aPath_.empty())
        foundation::FileWriter::remove(m4aPath_, false);
    m4aPath_.clear();
    stopPlaysound();
}

float LumoSoundRecorder::decibels()
{
    // -160 dB stands for silence, the low end of the meter's scale. The meters must be updated
    // before each reading, or averagePower repeats the previous one.
    if (!recorder_)
        return -160.0f;
    recorder_->updateMeters();
    return recorder_->averagePower(0);
}

void LumoSoundRecorder::AVAudioPlayback() { devices::AudioSession::shared().setCategory(devices::AudioCategory::Playback); }

void LumoSoundRecorder::playsound(const std::string& path, std::function<void()> finishPlaying)
{
    // A player that still exists, for instance a paused one, goes on with its own sound and the
    // path is ignored. To play another file, call stopPlaysound first.
    if (!player_) {
        const std::string& file = path.empty() ? m4aPath_ : path;
        if (file.empty())
            return;
        AVAudioPlayback();
        auto bytes = foundation::FileReader::read(file, kMaxSoundBytes);
        if (bytes)
            player_ = devices::AudioPlayer::create(*bytes.bytes);
        if (player_)
            player_->setDelegate(weak_from_this());
    }
    if (player_)
        player_->play();
    FinishPlaying = std::move(finishPlaying);
}

void LumoSoundRecorder::pausePlaysound()
{
    if (player_)
        player_->pause();
}

void LumoSoundRecorder::stopPlaysound()
{
    if (auto stopping = std::exchange(player_, nullptr))
        stopping->stop();
}

void LumoSoundRecorder::audioRecorderDidFinishRecording(devices::AudioRecorder&, bool)
{
    // stopRecorder has already emptied recorder_ but left m4aPath_, which is why the path can
    // still be reported here.
    if (FinishRecording)
        FinishRecording(m4aPath_);
    if (auto told = delegate.lock())
        told->didFinishRecording();
}

void LumoSoundRecorder::audioRecorderBeginInterruption(devices::AudioRecorder&) { stopRecorder(); }

void LumoSoundRecorder::audioPlayerDidFinishPlaying(devices::AudioPlayer&, bool)
{
    if (FinishPlaying)
        FinishPlaying();
    // Dropping the player lets the next playsound load a file afresh.
    player_.reset();
}
