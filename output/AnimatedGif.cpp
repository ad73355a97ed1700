#include "output/AnimatedGif.h"

#include <algorithm>
#include <gif_lib.h>
#include <new>

#include "output/FigureText.h"

namespace {

constexpr TColor Colors[] = {clWhite, clBlack, clRed, clBlue, clAqua};
// A GIF's palette has a power of two entries: the window's colors, unused
// ones, and last the one that frames mark transparent.
constexpr int PaletteSize = 8;
constexpr int Transparent = PaletteSize - 1;
static_assert(std::size(Colors) < Transparent);

constexpr std::int64_t MaxDelay = 65535; // hundredths: 16 bits

// The palette index of each pixel, found again quickly for the runs of one
// color that the drawing area is made of.
class PaletteIndex {
public:
    // -1 for a color of none of the window's.
    int Of(RasterPixel pixel) {
        if (pixel != last_) {
            const TColor color = FromRasterPixel(pixel);
            const auto found = std::find(std::begin(Colors), std::end(Colors), color);
            lastIndex_ = found == std::end(Colors) ? -1 : static_cast<int>(found - Colors);
            last_ = pixel;
        }
        return lastIndex_;
    }

private:
    RasterPixel last_ = ToRasterPixel(Colors[0]);
    int lastIndex_ = 0;
};

} // namespace

std::span<const TColor> WindowColors() {
    return Colors;
}

AnimatedGif::AnimatedGif(const std::string& path, const AnimationTiming& timing)
    : file_(path), loops_(timing.loops), into_(&out_) {
    CheckAnimationTiming(timing);
    int error = 0;
    gif_ = EGifOpen(this, Append, &error);
    if (!gif_) {
        throw FileWriteError(path, std::string("the GIF encoder failed: ") + GifErrorString(error));
    }
}

AnimatedGif::~AnimatedGif() {
    if (gif_) {
        into_ = &out_;
        EGifCloseFile(gif_, nullptr);
    }
}

int AnimatedGif::Append(GifFileType* gif, const unsigned char* bytes, int length) {
    // No exception may cross giflib: a failure is a short write to it.
    try {
        static_cast<AnimatedGif*>(gif->UserData)
            ->into_->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        return length;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void AnimatedGif::Check(int result) const {
    if (result == GIF_ERROR) {
        throw FileWriteError(file_.Path(),
                             std::string("the GIF encoder failed: ") + GifErrorString(gif_->Error));
    }
}

void AnimatedGif::Start(int width, int height) {
    if (width > 65535 || height > 65535) {
        throw FileWriteError(file_.Path(), "a GIF is at most 65535 pixels wide and high");
    }
    GifColorType colors[PaletteSize] = {};
    for (std::size_t i = 0; i < std::size(Colors); ++i) {
        colors[i] = GifColorType{static_cast<GifByteType>(Colors[i] & 0xFF),
                                 static_cast<GifByteType>((Colors[i] >> 8) & 0xFF),
                                 static_cast<GifByteType>((Colors[i] >> 16) & 0xFF)};
    }
    ColorMapObject* const palette = GifMakeMapObject(PaletteSize, colors);
    if (!palette) {
        throw std::bad_alloc();
    }
    EGifSetGifVersion(gif_, true); // the extensions are GIF89a's
    const int described = EGifPutScreenDesc(gif_, width, height, 8, 0, palette);
    GifFreeMapObject(palette);
    Check(described);
    if (loops_ != 1) {
        const int repeats = loops_ == AnimationTiming::Forever ? 0 : loops_ - 1;
        const GifByteType count[] = {1, static_cast<GifByteType>(repeats & 0xFF),
                                     static_cast<GifByteType>(repeats >> 8)};
        Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
        Check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"));
        Check(EGifPutExtensionBlock(gif_, sizeof count, count));
        Check(EGifPutExtensionTrailer(gif_));
    }
    std::vector<unsigned char> pixel = {Transparent};
    filler_ = Encode(TRect{0, 0, 1, 1}, pixel);
    started_ = true;
}

void AnimatedGif::Frame(const TCanvas& canvas, const RasterPixel* before, const TRect& changed) {
    if (!started_) {
        Start(canvas.Width(), canvas.Height());
    }
    const std::size_t width = static_cast<std::size_t>(changed.Right - changed.Left);
    transparent_.resize(width * static_cast<std::size_t>(changed.Bottom - changed.Top));
    // The indices of the changed pixels, the others transparent; every
    // pixel's color was checked in the first frame or when it changed.
    std::size_t unchanged = 0;
    PaletteIndex palette;
    const auto indices = [&](std::vector<unsigned char>& into, bool seeThrough) {
        for (std::int32_t y = changed.Top; y < changed.Bottom; ++y) {
            const RasterPixel* const now =
                canvas.Bits() + static_cast<std::size_t>(y) * canvas.Width();
            const RasterPixel* const was =
                before ? before + static_cast<std::size_t>(y) * canvas.Width() : nullptr;
            unsigned char* out = into.data() + static_cast<std::size_t>(y - changed.Top) * width;
            for (std::int32_t x = changed.Left; x < changed.Right; ++x, ++out) {
                if (was && was[x] == now[x]) {
                    unchanged += seeThrough ? 1 : 0;
                    if (seeThrough) {
                        *out = Transparent;
                        continue;
                    }
                }
                const int index = palette.Of(now[x]);
                if (index < 0) {
                    throw FileWriteError(file_.Path(),
                                         "the drawing has a color that is none of the window's, #" +
                                             HexColor(FromRasterPixel(now[x])) + " at (" +
                                             std::to_string(x) + ", " + std::to_string(y) + ")");
                }
                *out = static_cast<unsigned char>(index);
            }
        }
    };
    indices(transparent_, true);
    // Where most pixels are unchanged, as in a drag's moves, their long
    // transparent runs pack better than the drawing's own; only where few
    // are is the opaque image tried too, and the smaller kept.
    pendingTransparent_ = unchanged > 0;
    pending_ = Encode(changed, transparent_);
    if (unchanged > 0 && 2 * unchanged < transparent_.size()) {
        opaque_.resize(transparent_.size());
        indices(opaque_, false);
        std::string opaque = Encode(changed, opaque_);
        if (opaque.size() <= pending_.size()) {
            pending_ = std::move(opaque);
            pendingTransparent_ = false;
        }
    }
}

std::string AnimatedGif::Encode(const TRect& rect, std::vector<unsigned char>& indices) {
    std::string image;
    into_ = &image;
    const int width = rect.Right - rect.Left;
    const int height = rect.Bottom - rect.Top;
    int result = EGifPutImageDesc(gif_, rect.Left, rect.Top, width, height, false, nullptr);
    for (int y = 0; result != GIF_ERROR && y < height; ++y) {
        result = EGifPutLine(gif_, indices.data() + static_cast<std::size_t>(y) * width, width);
    }
    into_ = &out_;
    Check(result);
    return image;
}

void AnimatedGif::Duration(std::int64_t units) {
    PutFrame(std::min(units, MaxDelay), pendingTransparent_, pending_);
    for (std::int64_t left = units - MaxDelay; left > 0; left -= MaxDelay) {
        PutFrame(std::min(left, MaxDelay), true, filler_);
    }
    Flush();
}

void AnimatedGif::PutFrame(std::int64_t delay, bool transparent, const std::string& image) {
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay);
    control.TransparentColor = transparent ? Transparent : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    // The image giflib encoded, put after its control block.
    out_ += image;
}

void AnimatedGif::Flush() {
    file_.Write(out_);
    out_.clear();
}

void AnimatedGif::Commit() {
    int error = 0;
    GifFileType* const gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) { // the trailer, into out_
        throw FileWriteError(file_.Path(),
                             std::string("the GIF encoder failed: ") + GifErrorString(error));
    }
    Flush();
    file_.Commit();
}
