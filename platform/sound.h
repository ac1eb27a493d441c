#pragma once
// The notice sounds: the system's notice, a tone on the PC speaker, a WAVE file.
#include <string>

namespace pixmerle {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // MessageBeep(0): the system's default notice sound; returns at once.
    virtual void messageBeep() = 0;
    // One tone on the PC speaker; returns when it has ended.
    virtual void tone(unsigned frequencyHz, unsigned durationMs) = 0;
    // sndPlaySound with SND_ASYNC: returns at once; a file that cannot be played gives the
    // system's default sound.
    virtual void playWave(const std::string& path) = 0;
};

}  // namespace pixmerle
