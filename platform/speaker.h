// Speaker: a tone of a given frequency until silenced, as the workbench's menu
// click uses it (100 Hz for 10 ms). Backends: SDL audio (graphics/sdl_speaker.h),
// which is silent where no audio device exists, and the two below.
//
// A tone, once started, sounds for at least shortest_tone_ms even when it is
// silenced sooner, and a tone started while earlier ones still sound follows them:
// a caller in a hurry (keys typed ahead) may silence a click at once, and it is
// still heard whole, in its turn.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int shortest_tone_ms = 10;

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

// Remembers what it was asked to do, for tests: "tone 100" and "silence", in a log
// of its own or one it shares with a RecordingClock ("delay 10", clock.h), so that
// the order of the sounds and the pauses shows. `on_tone` runs as a tone starts,
// e.g. to look at the screen at that moment.
class RecordingSpeaker final : public Speaker {
public:
    RecordingSpeaker() : log_(own_log_) {}
    explicit RecordingSpeaker(std::vector<std::string>& shared_log) : log_(shared_log) {}
    RecordingSpeaker(const RecordingSpeaker&) = delete;
    RecordingSpeaker& operator=(const RecordingSpeaker&) = delete;

    void tone(int frequency_hz) override {
        log_.push_back("tone " + std::to_string(frequency_hz));
        if (on_tone) on_tone();
    }
    void silence() override { log_.push_back("silence"); }
    const std::vector<std::string>& events() const { return log_; }

    std::function<void()> on_tone;

private:
    std::vector<std::string> own_log_;
    std::vector<std::string>& log_;
};

}  // namespace platform
