/*
 * Saves an X window (or the root window) as a PNG, for screenshots of the game's window under Xvfb.
 *
 *   xshot OUT.png [WINDOW_ID]
 *
 * Build: gcc -O2 -o build/xshot tools/xshot/xshot.c $(pkg-config --cflags --libs x11 libpng)
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>

/* Copies a window's pixels from the X server into a client-side image, repacks them as tightly
   packed RGB bytes and has libpng write those to the path in argv[1]. Bad usage exits with 2, a
   failed step with 1. */
int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUT.png [WINDOW_ID]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "xshot: cannot open the display\n");
        return 1;
    }
    /* Base 0 lets strtoul take the ID as decimal or as hex with 0x, so 0x1e and 30 name the same
       window. */
    Window window = argc > 2 ? (Window)strtoul(argv[2], NULL, 0) : DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "xshot: no such window\n");
        return 1;
    }
    XImage *image = XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                              AllPlanes, ZPixmap);
    if (image == NULL) {
        fprintf(stderr, "xshot: cannot read the window\n");
        return 1;
    }
    int width = attributes.width, height = attributes.height;
    unsigned char *rgb = malloc((size_t)width * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char *out = rgb + ((size_t)y * width + x) * 3;
            /* The fixed shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x336699 then gives
               bytes 0x33, 0x66, 0x99. */
            out[0] = (unsigned char)((pixel & image->red_mask) >> 16);
            out[1] = (unsigned char)((pixel & image->green_mask) >> 8);
            out[2] = (unsigned char)(pixel & image->blue_mask);
        }
    }
    png_image png = {0};
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)width;
    png.height = (png_uint_32)height;
    png.format = PNG_FORMAT_RGB;
    /* A row stride of 0 tells libpng that rows are unpadded, matching the width * 3 bytes per row
       filled above. */
    int ok = png_image_write_to_file(&png, argv[1], 0, rgb, 0, NULL);
    free(rgb);
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!ok) {
        /* The message is stored inside the png struct, so it outlives the buffers released above. */
        fprintf(stderr, "xshot: %s\n", png.message);
        return 1;
    }
    return 0;
}
