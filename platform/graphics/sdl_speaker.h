// The speaker through SDL audio: a quiet square wave of the requested frequency
// until silence(), each tone for at least shortest_tone_ms (tone_samples.h). Where
// SDL finds no audio device it stays silent, and nothing else changes for the
// program: what the sound libraries print about the missing device is kept off the
// terminal.
#pragma once

#include <memory>

#include "platform/speaker.h"

namespace platform {

class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker();  // opens the default audio device, if there is one
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void tone(int frequency_hz) override;
    void silence() override;
    bool has_audio() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace platform
