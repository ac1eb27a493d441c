// The notice sounds over user32, kernel32 and winmm.
// windows.h (through the platform header) comes before the other system headers.
#include "platform/win32/win32_platform.h"

#include <mmsystem.h>

#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

#if defined(__i386__)
// The PC's interval timer and speaker gate, reachable from user mode only on the old
// (Windows 9x) family; NT refuses port I/O, so this runs only after the family check.
void outPort(unsigned short port, unsigned char value) { __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

unsigned char inPort(unsigned short port) {
    unsigned char value = 0;
    __asm__ volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

bool ntFamily() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;  // 148: the first version of the record
    if (GetVersionExA(&info) == FALSE) return true;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

void speakerTone(unsigned frequencyHz, unsigned durationMs) {
    constexpr unsigned TimerClock = 1193180;  // the interval timer's input clock, Hz
    if (frequencyHz == 0) {
        Sleep(durationMs);
        return;
    }
    const unsigned divisor = TimerClock / frequencyHz > 0xFFFF ? 0xFFFF : TimerClock / frequencyHz;
    outPort(0x43, 0xB6);  // counter 2, low then high byte, square wave, binary
    outPort(0x42, static_cast<unsigned char>(divisor & 0xFF));
    outPort(0x42, static_cast<unsigned char>(divisor >> 8));
    outPort(0x61, static_cast<unsigned char>(inPort(0x61) | 0x03));  // gate and speaker on
    Sleep(durationMs);
    outPort(0x61, static_cast<unsigned char>(inPort(0x61) & ~0x03));
}
#endif

}  // namespace

void Win32SoundPlayer::messageBeep() { MessageBeep(0); }

void Win32SoundPlayer::tone(unsigned frequencyHz, unsigned durationMs) {
#if defined(__i386__)
    if (!ntFamily()) {
        speakerTone(frequencyHz, durationMs);
        return;
    }
#endif
    // Every 64-bit Windows is of the NT family.
    Beep(frequencyHz, durationMs);
}

void Win32SoundPlayer::playWave(const std::string& path) { sndPlaySoundW(widen(path).c_str(), SND_ASYNC); }

}  // namespace pixmerle::win32
