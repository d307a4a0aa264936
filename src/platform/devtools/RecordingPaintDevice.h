#pragma once

#include "platform/DrawingObserver.h"
#include "platform/LogFont.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>

namespace platform {

class RecordingPaintEngine;

// A paint device that draws nothing and logs what is drawn on it: texts, pictures, rectangles, lines and shapes,
// with their device coordinates and, when a device context drew them, the logical coordinates it was given (the
// device context tells it as its drawing observer). Tests paint a view into it and assert the coordinates of the
// drawing.
class RecordingPaintDevice : public QPaintDevice, public DrawingObserver {
public:
    enum Kind { Text, Picture, Rect, Line, Shape };
    struct Op {
        Kind kind = Shape;
        QString text;    // Text
        QString picture; // Picture: resource name, when known
        QRectF device;   // device rectangle (for Text: top-left corner, size of the text)
        QRectF logical;  // logical rectangle or point given to the device context
        bool hasLogical = false;
        QFont font;      // Text
        LogFont logFont; // Text drawn by a device context: its selected font
        QColor colour;   // pen colour (Text, Line) or fill colour (Rect, Shape)
    };

    explicit RecordingPaintDevice(QSize size = QSize(1024, 768), int dpi = 96);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    const QList<Op>& ops() const { return m_ops; }
    QList<Op> ops(Kind kind) const;
    QList<Op> texts() const { return ops(Text); }
    QList<Op> pictures() const { return ops(Picture); }
    void clear() { m_ops.clear(); }

    // The logical rectangle of what the device context draws next.
    void aboutToDraw(const QRectF& logical, const QString& picture, const LogFont& font) override;

    void record(Op op);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<RecordingPaintEngine> m_engine;
    QList<Op> m_ops;
    bool m_hasPending = false;
    QRectF m_pendingLogical;
    QString m_pendingPicture;
    LogFont m_pendingFont;
};

} // namespace platform
