#include "Metafile.h"

#include "RegularFile.h"
#include "metafile/Parser.h"
#include "metafile/Player.h"

#include <QFile>
#include <QPainter>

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

void Metafile::play(QPainter* painter, const MetafilePlayContext& context) const {
    if (!d || !painter || !painter->isActive())
        return;
    metafile::play(*d, painter, context);
}

} // namespace platform
