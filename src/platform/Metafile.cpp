/*
 * Holds parsed metafile records behind a shared pointer and works out the device context they are
 * played into. fromFile passes its bytes to fromBytes, which hands them to the parser. A null d
 * marks an invalid picture, for which the accessors answer false, zero or empty. displayContext
 * builds a mapping that the caller can then give to play.
 */
#include "Metafile.h"

#include "RegularFile.h"
#include "metafile/Parser.h"
#include "metafile/Player.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

Metafile::Metafile() = default;
Metafile::~Metafile() = default;
Metafile::Metafile(const Metafile&) = default;
Metafile& Metafile::operator=(const Metafile&) = default;
Metafile::Metafile(std::shared_ptr<const Data> data)
    : d(std::move(data)) {}

Metafile Metafile::fromBytes(const QByteArray& bytes) {
    if (bytes.size() > kMaxFileSize)
        return Metafile();
    return Metafile(metafile::parse(bytes));
}

Metafile Metafile::fromFile(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path) || file.size() > kMaxFileSize)
        return Metafile();
    // Asks for one byte beyond the limit, so a file that grew after the size check is still
    // noticed.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return Metafile();
    return fromBytes(bytes);
}

bool Metafile::isValid() const {
    return d != nullptr;
}
bool Metafile::isPlaceable() const {
    return d && d->placeable;
}
QRect Metafile::placeableBounds() const {
    return d ? d->bounds : QRect();
}
int Metafile::placeableUnitsPerInch() const {
    return d ? d->unitsPerInch : 0;
}
int Metafile::recordCount() const {
    return d ? d->recordCount : 0;
}
int Metafile::objectTableSize() const {
    return d ? d->objectTableSize : 0;
}

bool Metafile::setsOwnMapMode() const {
    if (!d)
        return false;
    for (const metafile::Record& r : d->records)
        if (r.op == metafile::OpSetMapMode && d->args[r.arg] != wmf::MM_ANISOTROPIC)
            return true;
    return false;
}

QSizeF scaledDownToFit(QSizeF natural, QSizeF area) {
    if (natural.isEmpty() || area.isEmpty())
        return QSizeF();
    // The 1.0 prevents enlarging: 400 x 200 in an area of 200 x 200 gets scale 0.5 and becomes 200
    // x 100.
    const double scale = std::min({1.0, area.width() / natural.width(), area.height() / natural.height()});
    return natural * scale;
}

MetafilePlayContext Metafile::displayContext(QSize area, double pixelsPerMmX, double pixelsPerMmY) const {
    MetafilePlayContext context;
    context.mapMode = wmf::MM_LOMETRIC;
    context.pixelsPerMmX = pixelsPerMmX;
    context.pixelsPerMmY = pixelsPerMmY;
    const QRect box = placeableBounds();
    const int unitsPerInch = placeableUnitsPerInch();
    if (!isPlaceable() || setsOwnMapMode() || unitsPerInch <= 0 || box.width() == 0 || box.height() == 0)
        return context;
    // 25.4 mm to the inch: at 4 pixels per mm and 1016 units per inch, a unit is 0.1 pixel.
    const double pixelsPerUnitX = 25.4 * pixelsPerMmX / unitsPerInch;
    const double pixelsPerUnitY = 25.4 * pixelsPerMmY / unitsPerInch;
    // A box stored right to left or bottom to top has negative extents. Only the shown size drops
    // the sign; windowExt keeps it, so the mapping keeps the direction.
    const QSizeF natural(std::abs(box.width()) * pixelsPerUnitX, std::abs(box.height()) * pixelsPerUnitY);
    const QSizeF shown = scaledDownToFit(natural, QSizeF(area));
    if (shown.isEmpty())
        return context;
    context.mapMode = wmf::MM_ANISOTROPIC;
    context.windowOrg = box.topLeft();
    context.windowExt = box.size();
    context.viewportExt = shown;
    return context;
}

void Metafile::play(QPainter* painter, const MetafilePlayContext& context) const {
    if (!d || !painter || !painter->isActive())
        return;
    metafile::play(*d, painter, context);
}

} // namespace platform
