/*
 * Logs painting as a list of Op entries instead of producing pixels. QPainter drives the engine:
 * updateState() keeps the current transform, pen and brush, and the draw overrides use them to
 * build Ops in device coordinates, which go to the device's record(). A caller that knows the
 * logical coordinates announces them with aboutToDraw() just before drawing, and record() attaches
 * them to the next Op alone. The log keeps drawing order until clear() empties it.
 */
#include "RecordingPaintDevice.h"

#include "platform/Resources.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

namespace platform {

class RecordingPaintEngine : public QPaintEngine {
public:
    // AllFeatures keeps QPainter from emulating transforms, so coordinates arrive untransformed
    // and the draw methods must apply m_transform themselves.
    explicit RecordingPaintEngine(RecordingPaintDevice* device)
        : QPaintEngine(AllFeatures)
        , m_device(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyFont)
            m_font = state.font();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        RecordingPaintDevice::Op op;
        op.kind = RecordingPaintDevice::Text;
        op.text = item.text();
        op.font = item.font();
        const QFontMetricsF fm(item.font());
        // Qt passes the left end of the baseline, so the ascent is taken off before mapping:
        // baseline 100 and ascent 12 give a top of 88. Only this corner is transformed; the size
        // stays as the font metrics report it.
        const QPointF top = m_transform.map(QPointF(p.x(), p.y() - fm.ascent()));
        op.device = QRectF(top, QSizeF(fm.horizontalAdvance(op.text), fm.height()));
        op.colour = m_pen.color();
        m_device->record(op);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override {
        RecordingPaintDevice::Op op;
        op.kind = RecordingPaintDevice::Picture;
        op.picture = pictureName(pm);
        op.device = m_transform.mapRect(r);
        m_device->record(op);
    }

    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        // No resource name is looked up for an image, so picture stays empty and record() can fill
        // in the announced one.
        RecordingPaintDevice::Op op;
        op.kind = RecordingPaintDevice::Picture;
        op.device = m_transform.mapRect(r);
        m_device->record(op);
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordingPaintDevice::Op op;
            op.kind = RecordingPaintDevice::Rect;
            op.device = m_transform.mapRect(rects[i]);
            op.colour = m_brush.color();
            m_device->record(op);
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordingPaintDevice::Op op;
            op.kind = RecordingPaintDevice::Line;
            // The rectangle runs from start to end and is not normalised, which preserves
            // direction: a line from (10, 5) to (4, 5) has width -6.
            op.device = QRectF(m_transform.map(lines[i].p1()), m_transform.map(lines[i].p2()));
            op.colour = m_pen.color();
            m_device->record(op);
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }

    void drawPath(const QPainterPath& path) override { shape(path.boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        shape(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
        shape(QPolygonF(QPolygon(QList<QPoint>(points, points + count))).boundingRect());
    }
    void drawEllipse(const QRectF& r) override { shape(r); }
    void drawEllipse(const QRect& r) override { shape(QRectF(r)); }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i)
            shape(QRectF(points[i], QSizeF(0, 0)));
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF&) override { drawPixmap(r, pm, QRectF()); }

private:
    // Outlines are reduced to their bounding box. mapRect() then boxes the result again, so under
    // rotation the logged rectangle can be larger than the figure.
    void shape(const QRectF& r) {
        RecordingPaintDevice::Op op;
        op.kind = RecordingPaintDevice::Shape;
        op.device = m_transform.mapRect(r);
        op.colour = m_brush.color();
        m_device->record(op);
    }

    RecordingPaintDevice* m_device;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
};

RecordingPaintDevice::RecordingPaintDevice(QSize size, int dpi)
    : m_size(size)
    , m_dpi(dpi)
    , m_engine(std::make_unique<RecordingPaintEngine>(this)) {}

// Defined here because unique_ptr needs the complete engine type to delete it, and the header only
// declares that class.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return m_engine.get();
}

QList<RecordingPaintDevice::Op> RecordingPaintDevice::ops(Kind kind) const {
    QList<Op> result;
    for (const Op& op : m_ops) {
        if (op.kind == kind)
            result.append(op);
    }
    return result;
}

// A second announcement before anything is drawn replaces the first.
void RecordingPaintDevice::aboutToDraw(const QRectF& logical, const QString& picture, const LogFont& font) {
    m_hasPending = true;
    m_pendingLogical = logical;
    m_pendingPicture = picture;
    m_pendingFont = font;
}

void RecordingPaintDevice::record(Op op) {
    // Used up by one Op, so later drawing without an announcement keeps hasLogical as passed in. A
    // picture name found by the engine wins over the announced one.
    if (m_hasPending) {
        op.logical = m_pendingLogical;
        op.hasLogical = true;
        if (op.picture.isEmpty())
            op.picture = m_pendingPicture;
        op.logFont = m_pendingFont;
        m_hasPending = false;
    }
    m_ops.append(op);
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Pixels to millimetres in whole numbers, 25.4 mm to the inch: 1024 pixels at 96 dpi are
        // 260096 / 960 = 270. m_dpi must not be 0.
        return m_size.width() * 254 / (m_dpi * 10);
    case PdmHeightMM:
        return m_size.height() * 254 / (m_dpi * 10);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects the ratio multiplied by its fixed scale; for a ratio of 1 that is the scale
        // itself.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace platform
