#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/Canvas.h"

struct GifFileType;

// The window's colors, which every pixel of the drawing area has: a GIF
// holds them exactly, with nothing dithered. A pixel's palette index is its
// color's place here.
std::span<const TColor> WindowColors();
// The palette index that frames mark transparent.
constexpr unsigned char GifTransparentIndex = 7;

// A giflib encoder for a screen of `width` x `height` in the window's
// palette. The images it encodes are bytes that any GIF of that palette
// holds as they are, so several encoders can share the frames of one file;
// what it writes besides (the header, extensions, the trailer) gathers in
// Written(). Failures throw FileWriteError naming `path`.
class GifEncoder {
public:
    GifEncoder(const std::string& path, int width, int height);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // The image at `rect` of its width x height `indices`, row by row: its
    // descriptor and its compressed data. giflib masks the indices in place,
    // which leaves a palette index as it is.
    std::string Encode(const TRect& rect, unsigned char* indices);
    // Writes the application or graphics control extension given.
    void PutExtension(int code, std::span<const unsigned char> bytes);
    void PutApplicationExtension(const char* name, std::span<const unsigned char> bytes);
    // The trailer, after which nothing more is encoded.
    void Close();
    std::string& Written() { return written_; }

private:
    static int Append(GifFileType* gif, const unsigned char* bytes, int length);
    void Check(int result) const;

    std::string path_;
    GifFileType* gif_ = nullptr;
    std::string* into_; // where giflib's bytes go: written_, or an image
    std::string written_;
};
