"""Counts the X server's bells (XKB bell events): Wine's MessageBeep rings the X bell, so a
beep of the program under test is seen here even without a sound device."""
import ctypes
import ctypes.util

XKB_USE_CORE_KBD = 0x0100
XKB_BELL_NOTIFY_MASK = 1 << 8


class BellCounter:
    def __init__(self, display: str):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XPending.argtypes = [ctypes.c_void_p]
        self._x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self._x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        self._x.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        self._display = self._x.XOpenDisplay(display.encode())
        assert self._display, f"cannot open {display}"
        opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        assert self._x.XkbQueryExtension(self._display, ctypes.byref(opcode), ctypes.byref(event_base),
                                         ctypes.byref(error_base), ctypes.byref(major), ctypes.byref(minor))
        self._event_base = event_base.value
        self._x.XkbSelectEvents(self._display, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
        self._x.XSync(self._display, 0)
        self.bells = 0

    def count(self) -> int:
        """The bells rung since this counter started."""
        self._x.XSync(self._display, 0)
        event = ctypes.create_string_buffer(192)  # an XEvent
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, event)
            if ctypes.c_int.from_buffer(event).value == self._event_base:
                self.bells += 1
        return self.bells

    def close(self):
        self._x.XCloseDisplay(self._display)
