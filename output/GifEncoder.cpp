/*
 * Wraps a giflib encoder whose output goes, through Append, into whichever string into_ points at.
 * That is written_ for the header, the palette, the extensions and the trailer, or a fresh string
 * while Encode runs, so each frame's image bytes come back apart from the rest. The constructor
 * writes the screen with the fixed palette; extensions and images follow, and Close writes the
 * trailer. Each giflib failure becomes a FileWriteError naming the path.
 */
#include "output/GifEncoder.h"

#include <gif_lib.h>
#include <new>

#include "output/AtomicFile.h"

namespace {

constexpr TColor Colors[] = {clWhite, clBlack, clRed, clBlue, clAqua};
// A GIF's palette has a power of two entries: the window's colors, unused
// ones, and last the transparent one.
constexpr int PaletteSize = 8;
// The transparent index must be the palette's last entry, with room before it for every window
// color.
static_assert(GifTransparentIndex == PaletteSize - 1 && std::size(Colors) < PaletteSize);

[[noreturn]] void Fail(const std::string& path, int error) {
    throw FileWriteError(path, std::string("the GIF encoder failed: ") + GifErrorString(error));
}

} // namespace

std::span<const TColor> WindowColors() {
    return Colors;
}

GifEncoder::GifEncoder(const std::string& path, int width, int height)
    : path_(path), into_(&written_) {
    if (width > 65535 || height > 65535) {
        throw FileWriteError(path, "a GIF is at most 65535 pixels wide and high");
    }
    int error = 0;
    gif_ = EGifOpen(this, Append, &error);
    if (!gif_) {
        Fail(path, error);
    }
    // Entries past the window colors, the transparent one among them, stay zero. Each TColor gives
    // red from its low byte, green from the next and blue from the third.
    GifColorType colors[PaletteSize] = {};
    for (std::size_t i = 0; i < std::size(Colors); ++i) {
        colors[i] = GifColorType{static_cast<GifByteType>(Colors[i] & 0xFF),
                                 static_cast<GifByteType>((Colors[i] >> 8) & 0xFF),
                                 static_cast<GifByteType>((Colors[i] >> 16) & 0xFF)};
    }
    ColorMapObject* const palette = GifMakeMapObject(PaletteSize, colors);
    if (!palette) {
        // A throwing constructor runs no destructor, so the handle is closed here before leaving.
        EGifCloseFile(gif_, nullptr);
        throw std::bad_alloc();
    }
    EGifSetGifVersion(gif_, true); // the extensions are GIF89a's
    // Background index 0 is clWhite, the first of Colors.
    const int described = EGifPutScreenDesc(gif_, width, height, 8, 0, palette);
    GifFreeMapObject(palette);
    if (described == GIF_ERROR) {
        error = gif_->Error;
        EGifCloseFile(gif_, nullptr);
        Fail(path, error);
    }
}

GifEncoder::~GifEncoder() {
    if (gif_) {
        // Points giflib at written_, so whatever closing writes has a live string to go to.
        into_ = &written_;
        EGifCloseFile(gif_, nullptr);
    }
}

int GifEncoder::Append(GifFileType* gif, const unsigned char* bytes, int length) {
    // No exception may cross giflib: a failure is a short write to it.
    try {
        // UserData is the encoder that the constructor gave to EGifOpen.
        static_cast<GifEncoder*>(gif->UserData)
            ->into_->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        return length;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void GifEncoder::Check(int result) const {
    if (result == GIF_ERROR) {
        Fail(path_, gif_->Error);
    }
}

std::string GifEncoder::Encode(const TRect& rect, unsigned char* indices) {
    std::string image;
    into_ = &image;
    const int width = rect.Right - rect.Left;
    const int height = rect.Bottom - rect.Top;
    // No interlacing and no local color map, so the image uses the screen's palette; the loop
    // stops at the first failing row.
    int result = EGifPutImageDesc(gif_, rect.Left, rect.Top, width, height, false, nullptr);
    for (int y = 0; result != GIF_ERROR && y < height; ++y) {
        result = EGifPutLine(gif_, indices + static_cast<std::size_t>(y) * width, width);
    }
    // into_ goes back to written_ before Check can throw, so later output never lands in the dead
    // local string.
    into_ = &written_;
    Check(result);
    return image;
}

void GifEncoder::PutExtension(int code, std::span<const unsigned char> bytes) {
    Check(EGifPutExtension(gif_, code, static_cast<int>(bytes.size()), bytes.data()));
}

void GifEncoder::PutApplicationExtension(const char* name, std::span<const unsigned char> bytes) {
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    // The application identifier block is 11 bytes, so `name` must hold at least 11 characters, as
    // "NETSCAPE2.0" does.
    Check(EGifPutExtensionBlock(gif_, 11, name));
    Check(EGifPutExtensionBlock(gif_, static_cast<int>(bytes.size()), bytes.data()));
    Check(EGifPutExtensionTrailer(gif_));
}

void GifEncoder::Close() {
    int error = 0;
    GifFileType* const gif = gif_;
    // gif_ is cleared first, so the destructor does not close the handle again, even when Fail
    // throws.
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) {
        Fail(path_, error);
    }
}
