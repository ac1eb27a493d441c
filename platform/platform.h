/*
 * Gathers the system interfaces into one struct of references, so that a single object can be
 * handed to code that needs several of them.
 */
#pragma once
// Everything the forms ask of the system, one interface per concern.
#include "platform/capture.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/event_log.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/foreground.h"
#include "platform/instance_windows.h"
#include "platform/keyboard.h"
#include "platform/menus.h"
#include "platform/pointer.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text_painter.h"
#include "platform/tray.h"

namespace pixmerle {

// It owns nothing: each implementation must outlive this struct and its copies. Reference members
// must all be bound at creation and cannot be rebound later, so the struct cannot be assigned, and
// a positional initialiser depends on the order of the members.
struct Platform {
    Keyboard& keyboard;
    Tray& tray;
    Screen& screen;
    Fonts& fonts;
    Registry& registry;
    Process& process;
    System& system;
    InstanceWindows& instances;
    Dialogs& dialogs;
    Menus& menus;
    Clock& clock;
    Files& files;
    Grabber& grabber;
    TextPainter& text;
    Shell& shell;
    SoundPlayer& sound;
    Clipboard& clipboard;
    Foreground& foreground;
    EventLog& log;
    Pointer& pointer;
};

}  // namespace pixmerle
