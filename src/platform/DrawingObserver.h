#pragma once

#include <QRectF>
#include <QString>

namespace platform {

struct LogFont;

// Told by a device context what it is about to draw, in the logical coordinates it was given: the rectangle (or
// point) of the drawing, the picture's resource name when it draws one, and the selected font. A paint device that
// wants to know implements this beside QPaintDevice; a device context asks its painter's device for it.
class DrawingObserver {
public:
    virtual ~DrawingObserver() = default;
    virtual void aboutToDraw(const QRectF& logical, const QString& picture, const LogFont& font) = 0;
};

} // namespace platform
