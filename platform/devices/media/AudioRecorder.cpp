/*
 * A recorder captures nothing while it runs: it only measures elapsed time, and the samples come
 * from input_, which prepareToRecord loads and converts in full. Recorded time is banked_ plus the
 * stretch since startedAt_, so pausing and resuming just moves seconds between the two. Both stop
 * and injectFinish go through finishRecording, which turns those seconds into a frame count, cuts
 * or pads the input to it and writes the file. The meters read the same buffer by time.
 */
#include "platform/devices/media/AudioRecorder.h"

#include "platform/devices/media/Sound.h"
#include "platform/foundation/process/Clock.h"

#include <algorithm>
#include <cmath>

namespace devices {

namespace {

std::optional<std::filesystem::path>& input()
{
    // One path shared by all recorders. It is read only while preparing, so a change does not
    // reach a recorder that is already prepared.
    static std::optional<std::filesystem::path> path;
    return path;
}

float toDecibels(float level)
{
    // A level of 1 gives 0 dB and 0.1 gives -20 dB. Zero is handled apart because its logarithm is
    // minus infinity.
    return level > 0 ? std::max(-160.0f, 20.0f * std::log10(level)) : -160.0f;
}

// The sound at another rate and channel count: linear interpolation between frames; an extra
// output channel repeats the input's last one.
std::vector<float> convert(const Sound& sound, double rate, int channels)
{
    std::vector<float> out;
    if (sound.channels <= 0 || sound.sampleRate <= 0)
        return out;
    auto frames = static_cast<std::size_t>(std::floor(sound.duration() * rate));
    out.resize(frames * static_cast<std::size_t>(channels));
    // Source frames per output frame. From 8000 to 16000 Hz the step is 0.5, so output frame 3
    // sits at position 1.5, halfway between source frames 1 and 2.
    double step = sound.sampleRate / rate;
    for (std::size_t f = 0; f < frames; ++f) {
        double position = static_cast<double>(f) * step;
        auto left = static_cast<std::size_t>(position);
        auto fraction = static_cast<float>(position - static_cast<double>(left));
        for (int c = 0; c < channels; ++c) {
            // Surplus input channels are dropped, not mixed: stereo to mono keeps channel 0.
            int from = std::min(c, sound.channels - 1);
            float a = sound.at(left, from);
            // The last source frame has no right neighbour, so its value is held.
            float b = left + 1 < sound.frames() ? sound.at(left + 1, from) : a;
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = a + (b - a) * fraction;
        }
    }
    return out;
}

} // namespace

void AudioRecorder::setScriptedInput(std::optional<std::filesystem::path> soundFile) { input() = std::move(soundFile); }

const std::optional<std::filesystem::path>& AudioRecorder::scriptedInput() { return input(); }

std::shared_ptr<AudioRecorder> AudioRecorder::create(std::filesystem::path path, AudioRecorderSettings settings,
    Error* error)
{
    Error failure;
    if (path.empty())
        failure = Error{1, "no file to record to"};
    else if (settings.format != kAudioFormatLinearPCM && settings.format != kAudioFormatMPEG4AAC)
        failure = Error{1, "only linear PCM and AAC are recorded"};
    else if (settings.channels < 1 || settings.sampleRate < 1)
        failure = Error{1, "no channels or no sample rate"};
    if (failure) {
        if (error)
            *error = failure;
        return nullptr;
    }
    return std::shared_ptr<AudioRecorder>(new AudioRecorder(std::move(path), settings));
}

AudioRecorder::AudioRecorder(std::filesystem::path path, AudioRecorderSettings settings)
    : path_(std::move(path))
    , settings_(settings)
    , peak_(static_cast<std::size_t>(settings.channels), -160.0f)
    , average_(static_cast<std::size_t>(settings.channels), -160.0f)
{
}

AudioRecorder::~AudioRecorder() = default;

bool AudioRecorder::prepareToRecord()
{
    // Resuming after a pause comes through here too and must keep the loaded input.
    if (prepared_)
        return true;
    int depth = settings_.bitDepth;
    if (settings_.format == kAudioFormatLinearPCM && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
        lastError_ = Error{1, "unsupported bit depth " + std::to_string(depth)};
        return false;
    }
    // Left empty when no input is scripted, which inputSample and finishRecording treat as
    // silence.
    input_.clear();
    if (input()) {
        Error error;
        auto sound = readSound(*input(), &error);
        if (!sound) {
            // prepared_ stays false, so a later call tries again.
            lastError_ = error;
            return false;
        }
        input_ = convert(*sound, settings_.sampleRate, settings_.channels);
    }
    lastError_ = {};
    prepared_ = true;
    return true;
}

bool AudioRecorder::record()
{
    // Restarting the clock here would lose the stretch in progress.
    if (recording_)
        return true;
    if (!prepareToRecord())
        return false;
    recording_ = true;
    startedAt_ = foundation::Clock::monotonic();
    return true;
}

void AudioRecorder::pause()
{
    if (!recording_)
        return;
    banked_ = recordedSeconds();
    recording_ = false;
}

void AudioRecorder::stop()
{
    // A paused or merely prepared recorder still gets its file written, with no frames if it never
    // recorded. A second stop does nothing and does not tell the delegate again.
    if (!prepared_)
        return;
    const bool written = finishRecording();
    if (auto delegate = delegate_.lock())
        delegate->audioRecorderDidFinishRecording(*this, written);
}

bool AudioRecorder::finishRecording()
{
    // Read before the state is cleared, since it depends on recording_ and banked_. Clearing
    // prepared_ makes the next recording load the input afresh.
    double seconds = recordedSeconds();
    recording_ = false;
    prepared_ = false;
    banked_ = 0;
    meteredTo_ = 0;

    const bool aac = settings_.format == kAudioFormatMPEG4AAC;
    Sound sound;
    sound.container = aac ? Sound::Container::M4a : Sound::Container::Caf;
    sound.sampleRate = settings_.sampleRate;
    sound.channels = settings_.channels;
    sound.bitDepth = aac ? 0 : settings_.bitDepth;
    // For example, 1.5 s at 44100 Hz gives 66150 frames.
    auto frames = static_cast<std::size_t>(std::llround(seconds * settings_.sampleRate));
    sound.samples.resize(frames * static_cast<std::size_t>(settings_.channels));
    // The resize zeroed the samples, so whatever lies past the end of the input stays silent.
    std::copy_n(input_.begin(), std::min(sound.samples.size(), input_.size()), sound.samples.begin());
    lastError_ = writeSound(path_, sound);
    return !lastError_;
}

void AudioRecorder::injectInterruptionBegin()
{
    // Does nothing unless recording, but the delegate is told either way.
    pause();
    if (auto delegate = delegate_.lock())
        delegate->audioRecorderBeginInterruption(*this);
}

void AudioRecorder::injectInterruptionEnd()
{
    if (auto delegate = delegate_.lock())
        delegate->audioRecorderEndInterruption(*this);
}

void AudioRecorder::injectFinish(bool successfully)
{
    if (!prepared_)
        return;
    // finishRecording comes first so that the file is written even when `successfully` is false.
    const bool written = finishRecording() && successfully;
    if (auto delegate = delegate_.lock())
        delegate->audioRecorderDidFinishRecording(*this, written);
}

bool AudioRecorder::deleteRecording()
{
    if (recording_)
        return false;
    // With an error code, remove returns false on failure instead of throwing.
    std::error_code ignored;
    return std::filesystem::remove(path_, ignored);
}

double AudioRecorder::recordedSeconds() const
{
    return banked_ + (recording_ ? foundation::Clock::monotonic() - startedAt_ : 0.0);
}

double AudioRecorder::currentTime() const { return recording_ ? recordedSeconds() : 0.0; }

float AudioRecorder::inputSample(std::size_t frame, int channel) const
{
    // Samples are interleaved: in stereo, frame 3 of channel 1 is at index 7.
    std::size_t index = frame * static_cast<std::size_t>(settings_.channels) + static_cast<std::size_t>(channel);
    return index < input_.size() ? input_[index] : 0.0f;
}

void AudioRecorder::updateMeters()
{
    if (!metering_)
        return;
    double to = recordedSeconds();
    // Both ends are rounded the same way, so successive intervals meet without a gap or overlap:
    // 0.5 s to 0.6 s at 8000 Hz covers frames 4000 to 4799.
    auto first = static_cast<std::size_t>(std::llround(meteredTo_ * settings_.sampleRate));
    auto last = static_cast<std::size_t>(std::llround(to * settings_.sampleRate));
    meteredTo_ = to;
    for (int c = 0; c < settings_.channels; ++c) {
        float peak = 0;
        double sum = 0;
        for (std::size_t f = first; f < last; ++f) {
            float level = std::fabs(inputSample(f, c));
            peak = std::max(peak, level);
            sum += level;
        }
        // With no new frames the divisor is 1, and both meters fall to -160.
        auto count = static_cast<double>(last > first ? last - first : 1);
        peak_[static_cast<std::size_t>(c)] = toDecibels(peak);
        // The average is the mean of absolute sample values, not a root mean square.
        average_[static_cast<std::size_t>(c)] = toDecibels(static_cast<float>(sum / count));
    }
}

float AudioRecorder::peakPower(int channel) const
{
    return channel >= 0 && channel < settings_.channels ? peak_[static_cast<std::size_t>(channel)] : -160.0f;
}

float AudioRecorder::averagePower(int channel) const
{
    return channel >= 0 && channel < settings_.channels ? average_[static_cast<std::size_t>(channel)] : -160.0f;
}

} // namespace devices
