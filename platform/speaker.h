// Speaker: a tone of a given frequency until silenced, as the workbench's menu
// click uses it (100 Hz for 10 ms). Backends: SDL audio (graphics/sdl_speaker.h),
// which is silent where no audio device exists, and the two below.
#pragma once

#include <vector>

namespace platform {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void tone(int frequency_hz) = 0;  // sounds until silence()
    virtual void silence() = 0;
};

class SilentSpeaker final : public Speaker {
public:
    void tone(int) override {}
    void silence() override {}
};

// Remembers what it was asked to do, for tests: a frequency per tone, 0 per silence.
class RecordingSpeaker final : public Speaker {
public:
    void tone(int frequency_hz) override { events_.push_back(frequency_hz); }
    void silence() override { events_.push_back(0); }
    const std::vector<int>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<int> events_;
};

}  // namespace platform
