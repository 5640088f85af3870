#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRegion>

#include <functional>
#include <map>
#include <tuple>

class QPainter;

// A white bitmap that covers `size` logical pixels at `ratio` device pixels to each, white also in
// the device pixels of the fraction of a logical pixel past the last whole one.
QImage blankSurface(QSize size, qreal ratio);

// Immediate-mode drawing on a bitmap, with a brush colour and a pen that keeps its position
// between calls. Lines are hard-edged: colour keys and exact geometry depend on it. Everything is
// given in logical pixels; a bitmap with a device pixel ratio holds that many device pixels to
// each, and the lines and fills cover the same logical pixels at every ratio.
class Canvas {
public:
    // Drawing that redraws the whole bitmap, from a fill of all of it: while it lasts, the steps
    // are only noted; at its end, where it took the same steps as the last such drawing, only the
    // areas of the steps that differ are drawn, every step over them in turn, and marked changed.
    class Composition {
    public:
        explicit Composition(Canvas& canvas) : canvas(canvas) { canvas.composing = true; }
        ~Composition() { canvas.composed(); }
        Composition(const Composition&) = delete;
        Composition& operator=(const Composition&) = delete;

    private:
        Canvas& canvas;
    };

    // The bitmap with everything drawn on it so far: a blank's awaited steps are drawn first.
    const QImage& drawnBitmap();
    void setBitmap(QImage bitmap);
    // A blank bitmap (see blankSurface()) of `size` logical pixels at `ratio`. Its pixels, and
    // whatever is drawn on it meanwhile, are drawn only once drawnBitmap() is first called: a
    // picture on a page not yet shown costs nothing but its steps.
    void setBlank(QSize size, qreal ratio);
    bool isOpaque() const { return !image.hasAlphaChannel(); }
    QRect rect() const; // the whole bitmap, in logical pixels
    // Called with the logical area where the bitmap may now look otherwise.
    void setOnChange(std::function<void(const QRegion&)> callback) {
        onChange = std::move(callback);
    }

    void setBrushColor(const QColor& color) { brush = color; }
    void fillRect(const QRect& rect);

    void setPen(const QColor& color, int width);
    QPoint penPosition() const { return position; }
    void moveTo(QPoint point) { position = point; }
    void lineTo(QPoint point);
    void polyline(const QPolygon& path); // a move to its first point, a line to each next one

    // Pictures come at the bitmap's ratio and are drawn pixel for pixel, from the device pixel
    // nearest to `at`.
    void draw(QPoint at, const QImage& picture);     // the picture's transparent pixels left out
    void drawKeyed(QPoint at, const QImage& bitmap); // its bottom-left pixel's colour left out

private:
    // One drawing step, as much of it as decides the pixels it leaves: its area in device pixels
    // and what it draws there: a picture, whole or with its key colour left out, a fill of a
    // logical rectangle in a colour, or a line of a colour and width.
    struct Step {
        enum class Kind { Picture, KeyedPicture, Fill, Line };
        Kind kind = Kind::Fill;
        QRect area{};
        QImage picture{};
        QRect fill{};
        QRgb color = 0;
        QLine line{};
        int width = 0;

        bool operator==(const Step&) const = default;
    };

    void start(QImage bitmap, bool blank);
    void take(Step step);
    void await(const QList<Step>& steps);
    void drawAwaited();
    QImage& devicePixels();
    void perform(QPainter& painter, const Step& step);
    void performLine(QPainter& painter, const Step& step);
    void performInLogicalPixels(QPainter& painter, const Step& step);
    void composed();
    void changed(const QRegion& area);
    qreal ratio() const { return image.devicePixelRatio(); }
    QRect deviceArea(const QRectF& logical) const;

    // The bitmap, and whether it is a blank not yet looked at, with the steps taken on it since.
    QImage image;
    bool blankAwaited = false;
    QList<Step> awaited;
    QImage pixels; // a view of the bitmap's pixels at one device pixel each
    QColor brush = Qt::white;
    QPen pen{Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPoint position;
    bool composing = false;
    QList<Step> current;
    QList<Step> last; // of the last composition, while nothing else has been drawn since
    std::function<void(const QRegion&)> onChange;
    // Lines stroked before, by run, width and colour, each with its pixels on a transparent
    // picture; a few hundred at most.
    static constexpr std::size_t MaxStamps = 512;
    std::map<std::tuple<int, int, int, QRgb>, QImage> stamps;
};
