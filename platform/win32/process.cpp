#include "platform/win32/handles.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

void Win32Process::setPriority(PriorityLevel level) {
    DWORD processClass = NORMAL_PRIORITY_CLASS;
    int threadPriority = THREAD_PRIORITY_NORMAL;
    switch (level) {
        case PriorityLevel::High:
            processClass = HIGH_PRIORITY_CLASS;
            threadPriority = THREAD_PRIORITY_HIGHEST;
            break;
        case PriorityLevel::Idle:
            processClass = IDLE_PRIORITY_CLASS;
            threadPriority = THREAD_PRIORITY_IDLE;
            break;
        case PriorityLevel::Normal: break;
    }
    const UniqueHandle process(OpenProcess(PROCESS_SET_INFORMATION, FALSE, GetCurrentProcessId()));
    if (process) SetPriorityClass(process.get(), processClass);
    SetThreadPriority(GetCurrentThread(), threadPriority);
}

}  // namespace pixmerle::win32
