/*
 * Replays a drawing record into a cairo PDF surface whose bytes gather in memory. Begin makes the
 * surface and context, paints the page white and sets a round pen one unit wide. The shape calls
 * add paths, and End finishes the document and turns any cairo error into an exception. Take then
 * hands over the bytes.
 */
#include "output/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace {

// The closure is the sink's pdf_; running out of memory becomes cairo's own error, which End then
// reports.
cairo_status_t Append(void* bytes, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

void SetColor(cairo_t* cairo, TColor color) {
    cairo_set_source_rgb(cairo, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         ((color >> 16) & 0xFF) / 255.0);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

class PdfSink : public DrawingSink {
public:
    void Begin(int width, int height) override {
        // Cairo's PDF sizes are in points, so the page has one point per pixel of the drawing.
        surface_.reset(cairo_pdf_surface_create_for_stream(Append, &pdf_, width, height));
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "Marovel");
        cairo_.reset(cairo_create(surface_.get()));
        cairo_t* c = cairo_.get();
        // The clip keeps every later shape within the page's rectangle.
        cairo_rectangle(c, 0, 0, width, height);
        cairo_clip(c);
        SetColor(c, clWhite);
        cairo_paint(c);
        cairo_set_line_width(c, 1);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    }

    void Polyline(TColor pen, std::span<const FigurePoint> points) override {
        cairo_t* c = cairo_.get();
        // Needs at least one point; the whole path is stroked in one pen, with the round joins
        // that Begin set.
        cairo_move_to(c, points[0].X, points[0].Y);
        for (const FigurePoint& point : points.subspan(1)) {
            cairo_line_to(c, point.X, point.Y);
        }
        SetColor(c, pen);
        cairo_stroke(c);
    }

    void Ellipse(FigurePoint centre, double radiusX, double radiusY, TColor pen,
                 TColor brush) override {
        cairo_t* c = cairo_.get();
        cairo_save(c);
        cairo_translate(c, centre.X, centre.Y);
        cairo_scale(c, radiusX, radiusY);
        cairo_arc(c, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(c); // the path stays; the pen is not scaled with it
        SetColor(c, brush);
        // The brush fills first and the pen strokes over its edge, since fill_preserve keeps the
        // path.
        cairo_fill_preserve(c);
        SetColor(c, pen);
        cairo_stroke(c);
    }

    void Fill(FigurePoint topLeft, FigurePoint bottomRight, TColor brush) override {
        cairo_t* c = cairo_.get();
        cairo_rectangle(c, topLeft.X, topLeft.Y, bottomRight.X - topLeft.X,
                        bottomRight.Y - topLeft.Y);
        SetColor(c, brush);
        // Filled only, with no outline.
        cairo_fill(c);
    }

    void End() override {
        const cairo_status_t drawn = cairo_status(cairo_.get());
        // The context goes first; finishing the surface then writes the rest of the PDF through
        // Append.
        cairo_.reset();
        cairo_surface_finish(surface_.get());
        // An error on the context is reported first; otherwise the surface's status is used, which
        // covers Append's failures.
        const cairo_status_t status =
            drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface_.get());
        surface_.reset();
        if (status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("cairo could not write the PDF: ") +
                                     cairo_status_to_string(status));
        }
    }

    std::string Take() { return std::move(pdf_); }

private:
    std::string pdf_;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::unique_ptr<cairo_t, ContextDeleter> cairo_;
};

} // namespace

// The canvas and settings go unused: the PDF comes from the record alone, whose Feed drives the
// sink.
std::string WritePdf(const TCanvas&, const DrawingRecord& record, const FigureSettings&) {
    PdfSink pdf;
    record.Feed(pdf);
    return pdf.Take();
}
