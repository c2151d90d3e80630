#include "platform/graphics/sdl_speaker.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/graphics/tone_samples.h"

namespace platform {

namespace {
constexpr int sample_rate = 22050;
constexpr std::int16_t amplitude = 2500;  // about a thirteenth of full scale
constexpr Uint16 buffer_samples = 256;    // about 12 ms
// The sound libraries below SDL print their complaints on standard error when there
// is no sound device (ALSA's "cannot find card '0'" and a dozen lines more), over
// the terminal the program was started from. A missing device only makes the click
// silent, so while the audio device is opened and closed standard error goes to
// /dev/null.
class StandardErrorSilenced {
public:
    StandardErrorSilenced() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null_device >= 0) dup2(null_device, STDERR_FILENO);
        if (null_device >= 0) close(null_device);
    }
    ~StandardErrorSilenced() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

struct SdlSpeaker::Device {
    SDL_AudioDeviceID id = 0;
    ToneSamples sound{sample_rate, amplitude};

    // Runs on SDL's audio thread.
    static void fill(void* user, Uint8* stream, int length) {
        auto* device = static_cast<Device*>(user);
        device->sound.fill({reinterpret_cast<std::int16_t*>(stream), length / sizeof(std::int16_t)});
    }
};

SdlSpeaker::SdlSpeaker() : device_(std::make_unique<Device>()) {
    const StandardErrorSilenced quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = buffer_samples;
    wanted.callback = &Device::fill;
    wanted.userdata = device_.get();
    SDL_AudioSpec obtained{};
    device_->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_->id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_->id, 0);
}

SdlSpeaker::~SdlSpeaker() {
    const StandardErrorSilenced quiet;
    if (device_->id != 0) {
        SDL_CloseAudioDevice(device_->id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSpeaker::tone(int frequency_hz) { device_->sound.tone(frequency_hz); }

void SdlSpeaker::silence() { device_->sound.silence(); }

bool SdlSpeaker::has_audio() const { return device_->id != 0; }

}  // namespace platform
