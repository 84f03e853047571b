#!/usr/bin/env python3
"""Writes a PNG of an X window's contents, or of the whole screen (standard library only: libX11
through ctypes, the PNG through zlib).

    python3 tools/window/capture.py OUT.png [WINDOW_ID]

WINDOW_ID is decimal (as xdotool prints it) or 0x-hex; without it the root window is taken. The window
tests use it under Xvfb ($DISPLAY) to keep pictures of the game in its real window.
"""

import ctypes
import ctypes.util
import struct
import sys
import zlib


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p), ("resourceid", ctypes.c_ulong),
                ("serial", ctypes.c_ulong), ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte),
                ("minor_code", ctypes.c_ubyte)]


Z_PIXMAP = 2
LSB_FIRST = 0
ALL_PLANES = ctypes.c_ulong(-1).value


def load_xlib():
    name = ctypes.util.find_library("X11")
    if name is None:
        raise SystemExit("capture: libX11 not found")
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler.restype = ctypes.c_void_p
    return xlib


def channel_offset(mask, byte_order):
    """The byte of a 32-bit pixel that holds the 8-bit channel of this mask."""
    for shift in (0, 8, 16, 24):
        if mask == 0xFF << shift:
            return shift // 8 if byte_order == LSB_FIRST else 3 - shift // 8
    raise SystemExit("capture: channel mask 0x%x is not an 8-bit channel" % mask)


def grab(xlib, display, window):
    """The window's pixels as PNG scanlines (filter byte 0, then RGB), with its width and height."""
    errors = []
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(XErrorEvent))
    # Xlib's own handler ends the process on the first error; this one keeps the code for a message.
    handler = handler_type(lambda _display, event: errors.append(event.contents.error_code) or 0)
    xlib.XSetErrorHandler(handler)
    attributes = XWindowAttributes()
    if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)) or errors:
        raise SystemExit("capture: no window 0x%x" % window)
    width, height = attributes.width, attributes.height
    pointer = xlib.XGetImage(display, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
    if not pointer or errors:
        # BadMatch: the window is not viewable or not wholly on the screen.
        raise SystemExit("capture: cannot read window 0x%x (X error %s); it must be mapped and wholly on the screen"
                         % (window, errors[-1] if errors else "?"))
    image = pointer.contents
    if image.bits_per_pixel != 32:
        raise SystemExit("capture: %d bits per pixel is not handled" % image.bits_per_pixel)
    r, g, b = (channel_offset(mask, image.byte_order) for mask in (image.red_mask, image.green_mask, image.blue_mask))
    stride = image.bytes_per_line
    raw = ctypes.string_at(image.data, stride * height)
    rows = []
    for y in range(height):
        line = raw[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[r::4]
        rgb[1::3] = line[g::4]
        rgb[2::3] = line[b::4]
        rows.append(b"\x00" + bytes(rgb))
    return width, height, b"".join(rows)


def png(width, height, scanlines):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(scanlines, 6)) +
            chunk(b"IEND", b""))


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    xlib = load_xlib()
    display = xlib.XOpenDisplay(None)
    if not display:
        raise SystemExit("capture: cannot open the display (is DISPLAY set?)")
    window = int(argv[2], 0) if len(argv) == 3 else xlib.XDefaultRootWindow(display)
    width, height, scanlines = grab(xlib, display, window)
    xlib.XCloseDisplay(display)
    with open(argv[1], "wb") as out:
        out.write(png(width, height, scanlines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
