#include "output/GifEncoder.h"

#include <algorithm>
#include <gif_lib.h>
#include <new>

#include "output/AnimationTiming.h"

namespace {

constexpr TColor Colors[] = {clWhite, clBlack, clRed, clBlue, clAqua};
// A GIF's palette has a power of two entries: the window's colors, unused
// ones, and last the transparent one.
constexpr int PaletteSize = 8;
static_assert(GifTransparentIndex == PaletteSize - 1 && std::size(Colors) < PaletteSize);

constexpr std::int64_t MaxDelay = 65535; // hundredths: 16 bits

} // namespace

std::span<const TColor> WindowColors() {
    return Colors;
}

GifEncoder::GifEncoder(const std::string& path, int loops)
    : file_(path), loops_(loops), into_(&out_) {
    int error = 0;
    gif_ = EGifOpen(this, Append, &error);
    if (!gif_) {
        throw FileWriteError(path, std::string("the GIF encoder failed: ") + GifErrorString(error));
    }
}

GifEncoder::~GifEncoder() {
    if (gif_) {
        into_ = &out_;
        EGifCloseFile(gif_, nullptr);
    }
}

int GifEncoder::Append(GifFileType* gif, const unsigned char* bytes, int length) {
    // No exception may cross giflib: a failure is a short write to it.
    try {
        static_cast<GifEncoder*>(gif->UserData)
            ->into_->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        return length;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void GifEncoder::Check(int result) const {
    if (result == GIF_ERROR) {
        throw FileWriteError(Path(),
                             std::string("the GIF encoder failed: ") + GifErrorString(gif_->Error));
    }
}

void GifEncoder::Start(int width, int height) {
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
    std::vector<unsigned char> pixel = {GifTransparentIndex};
    filler_ = Encode(TRect{0, 0, 1, 1}, pixel);
}

void GifEncoder::Frame(const TRect& rect, std::vector<unsigned char>& indices, bool seeThrough,
                       std::vector<unsigned char>& opaque) {
    pending_ = Encode(rect, indices);
    pendingTransparent_ = seeThrough;
    if (!opaque.empty()) {
        std::string image = Encode(rect, opaque);
        if (image.size() <= pending_.size()) {
            pending_ = std::move(image);
            pendingTransparent_ = false;
        }
    }
}

std::string GifEncoder::Encode(const TRect& rect, std::vector<unsigned char>& indices) {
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

void GifEncoder::Duration(std::int64_t units) {
    PutFrame(std::min(units, MaxDelay), pendingTransparent_, pending_);
    for (std::int64_t left = units - MaxDelay; left > 0; left -= MaxDelay) {
        PutFrame(std::min(left, MaxDelay), true, filler_);
    }
    Flush();
}

void GifEncoder::PutFrame(std::int64_t delay, bool transparent, const std::string& image) {
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay);
    control.TransparentColor = transparent ? GifTransparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    // The image giflib encoded, put after its control block.
    out_ += image;
}

void GifEncoder::Flush() {
    file_.Write(out_);
    out_.clear();
}

void GifEncoder::Commit() {
    int error = 0;
    GifFileType* const gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) { // the trailer, into out_
        throw FileWriteError(Path(),
                             std::string("the GIF encoder failed: ") + GifErrorString(error));
    }
    Flush();
    file_.Commit();
}
