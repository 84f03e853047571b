/*
 * Contact-sheet composer for the game's SVG art.
 *
 * It rasterises SVG files through SDL2_image (the same nanosvg path the game
 * uses) and places each one by its pivot: the SVG origin (0,0) lands on the
 * point given in the layout, the viewBox decides where the picture extends.
 * The layouts are written by tools/art/sheets.py; see docs/art.md.
 *
 * Layout file, one command per line ('#' starts a comment):
 *   sheet W H RRGGBB                      start a new sheet of W x H pixels
 *   rect X Y W H RRGGBB [AA]              filled rectangle (cell backgrounds)
 *   img PATH X Y SCALE [flip] [tint RRGGBB]
 *                                         SVG with its origin at (X, Y), SCALE
 *                                         pixels per user unit; "flip" mirrors it
 *                                         about its origin (scale x = -1), "tint"
 *                                         multiplies its colours
 *   save PATH                             write the sheet as PNG
 *
 * Build (from the repository's root; sheets.py looks for it there):
 *   mkdir -p build-art
 *   gcc -O2 -Wall -Wextra -o build-art/preview tools/art/preview.c \
 *       $(pkg-config --cflags --libs SDL2_image sdl2)
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface* sheet;
static SDL_Renderer* renderer;

static char* readFile(const char* path, size_t* size)
{
    FILE* f = fopen(path, "rb");
    if (!f)
        return NULL;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    char* data = malloc((size_t)n + 1);
    if (data && fread(data, 1, (size_t)n, f) != (size_t)n) {
        free(data);
        data = NULL;
    }
    fclose(f);
    if (data) {
        data[n] = 0;
        *size = (size_t)n;
    }
    return data;
}

static int parseColour(const char* hex, SDL_Color* c)
{
    unsigned v;
    if (!hex || sscanf(hex, "%6x", &v) != 1)
        return 0;
    c->r = (Uint8)(v >> 16);
    c->g = (Uint8)(v >> 8);
    c->b = (Uint8)v;
    c->a = 255;
    return 1;
}

static void newSheet(int w, int h, SDL_Color bg)
{
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (sheet)
        SDL_FreeSurface(sheet);
    sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(sheet);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
}

static int drawSvg(const char* path, float x, float y, float scale, int flip, const SDL_Color* tint)
{
    size_t size = 0;
    char* data = readFile(path, &size);
    if (!data) {
        fprintf(stderr, "cannot read %s\n", path);
        return 0;
    }
    float vb[4];
    const char* at = strstr(data, "viewBox=\"");
    if (!at || sscanf(at + 9, "%f %f %f %f", &vb[0], &vb[1], &vb[2], &vb[3]) != 4) {
        fprintf(stderr, "%s: no viewBox\n", path);
        free(data);
        return 0;
    }
    int w = (int)(vb[2] * scale + 0.5f), h = (int)(vb[3] * scale + 0.5f);
    if (w < 1)
        w = 1;
    if (h < 1)
        h = 1;
    SDL_RWops* rw = SDL_RWFromConstMem(data, (int)size);
    SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    free(data);
    if (!img) {
        fprintf(stderr, "%s: %s\n", path, IMG_GetError());
        return 0;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, img);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (tint)
        SDL_SetTextureColorMod(tex, tint->r, tint->g, tint->b);
    float px = -vb[0] * scale; /* pivot inside the unflipped picture */
    SDL_Rect dst = {(int)(x - px + 0.5f), (int)(y + vb[1] * scale + 0.5f), img->w, img->h};
    if (flip)
        dst.x = (int)(x - (img->w - px) + 0.5f);
    SDL_RenderCopyEx(renderer, tex, NULL, &dst, 0.0, NULL, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(img);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s LAYOUT\n", argv[0]);
        return 2;
    }
    size_t size = 0;
    char* text = readFile(argv[1], &size);
    if (!text) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    int failures = 0, lineNo = 0;
    for (char* line = strtok(text, "\n"); line; line = strtok(NULL, "\n")) {
        ++lineNo;
        char cmd[16] = {0}, a[1024] = {0}, b[64] = {0};
        if (line[0] == '#' || sscanf(line, "%15s", cmd) != 1)
            continue;
        SDL_Color col;
        if (!strcmp(cmd, "sheet")) {
            int w, h;
            if (sscanf(line, "%*s %d %d %63s", &w, &h, b) != 3 || !parseColour(b, &col)) {
                fprintf(stderr, "line %d: bad sheet\n", lineNo);
                return 2;
            }
            newSheet(w, h, col);
        } else if (!strcmp(cmd, "rect") && renderer) {
            int x, y, w, h;
            unsigned alpha = 255;
            int n = sscanf(line, "%*s %d %d %d %d %63s %x", &x, &y, &w, &h, b, &alpha);
            if (n < 5 || !parseColour(b, &col)) {
                fprintf(stderr, "line %d: bad rect\n", lineNo);
                return 2;
            }
            SDL_Rect r = {x, y, w, h};
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, (Uint8)alpha);
            SDL_RenderFillRect(renderer, &r);
        } else if (!strcmp(cmd, "img") && renderer) {
            float x, y, s;
            char opt1[64] = {0}, opt2[64] = {0}, opt3[64] = {0};
            int n = sscanf(line, "%*s %1023s %f %f %f %63s %63s %63s", a, &x, &y, &s, opt1, opt2, opt3);
            if (n < 4) {
                fprintf(stderr, "line %d: bad img\n", lineNo);
                return 2;
            }
            int flip = !strcmp(opt1, "flip");
            const char* tintHex = NULL;
            if (!strcmp(opt1, "tint"))
                tintHex = opt2;
            else if (flip && !strcmp(opt2, "tint"))
                tintHex = opt3;
            SDL_Color tint;
            int hasTint = tintHex && parseColour(tintHex, &tint);
            if (!drawSvg(a, x, y, s, flip, hasTint ? &tint : NULL))
                ++failures;
        } else if (!strcmp(cmd, "save") && renderer) {
            if (sscanf(line, "%*s %1023s", a) != 1)
                return 2;
            SDL_RenderFlush(renderer);
            if (IMG_SavePNG(sheet, a) != 0) {
                fprintf(stderr, "cannot save %s: %s\n", a, IMG_GetError());
                ++failures;
            }
        } else {
            fprintf(stderr, "line %d: unknown command %s\n", lineNo, cmd);
            return 2;
        }
    }
    free(text);
    IMG_Quit();
    return failures ? 1 : 0;
}
