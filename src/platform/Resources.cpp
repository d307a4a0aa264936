#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A string as the table holds it: the English text, the source of its translations, in the context of its table
// file (strings/app.txt: "strings/app"), as the extraction for lupdate names them (translations/CMakeLists.txt).
struct TableString {
    QByteArray context;
    QByteArray source; // UTF-8
};

// strings/*.txt: one "id<TAB>text" per line; \n in the text stands for a line feed, \t for a tab, \\ for a
// backslash. Lines starting with # are comments.
void parseStringFile(const QString& path, QHash<int, TableString>& table) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray context = "strings/" + QFileInfo(path).completeBaseName().toUtf8();
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        if (raw.isEmpty() || raw.startsWith('#'))
            continue;
        const int tab = raw.indexOf('\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = raw.left(tab).trimmed().toInt(&ok);
        if (!ok)
            continue;
        const QString text = QString::fromUtf8(raw.mid(tab + 1));
        QString out;
        out.reserve(text.size());
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                const QChar n = text[++i];
                if (n == QLatin1Char('n'))
                    out += QLatin1Char('\n');
                else if (n == QLatin1Char('t'))
                    out += QLatin1Char('\t');
                else
                    out += n;
            } else {
                out += c;
            }
        }
        table.insert(id, {context, out.toUtf8()});
    }
}

QHash<int, TableString> parseStrings() {
    QHash<int, TableString> table;
    const QDir dir(QStringLiteral(":/strings"));
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        parseStringFile(dir.filePath(name), table);
    return table;
}

const QHash<int, TableString>& strings() {
    static const QHash<int, TableString> table = parseStrings();
    return table;
}

QHash<qint64, QString>& pictureNames() {
    static QHash<qint64, QString> names;
    return names;
}

// The build rasterises every picture into :/pictures/<name>.pix: width and height (32-bit little-endian), then
// the rows of premultiplied ARGB32 pixels, stored uncompressed, so a picture is taken from the program's memory
// as it is.
QImage pictureImage(const QString& name) {
    const QResource resource(QStringLiteral(":/pictures/") + name + QStringLiteral(".pix"));
    if (!resource.isValid())
        return QImage();
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()))
            : resource.uncompressedData();
    if (data.size() < 8)
        return QImage();
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const quint32 width = qFromLittleEndian<quint32>(bytes);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 4);
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        qsizetype(width) * qsizetype(height) * 4 != data.size() - 8)
        return QImage();
    // A deep copy: the pixmap must not depend on how the resource's memory is held.
    return QImage(bytes + 8, int(width), int(height), int(width) * 4, QImage::Format_ARGB32_Premultiplied).copy();
}

} // namespace

QString loadString(int id) {
    const auto it = strings().constFind(id);
    if (it == strings().constEnd())
        return {};
    return QCoreApplication::translate(it->context.constData(), it->source.constData());
}

QList<StringTableEntry> stringTableEntries() {
    QList<StringTableEntry> entries;
    for (auto it = strings().constBegin(); it != strings().constEnd(); ++it)
        entries.append({it.key(), it->context, it->source});
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return entries;
}

QString textBeforeLineFeed(const QString& text) {
    const int lf = text.indexOf(QLatin1Char('\n'));
    return lf < 0 ? text : text.left(lf);
}

QString titleOfString(int id) {
    const QString text = loadString(id);
    const int lf = text.indexOf(QLatin1Char('\n'));
    return lf < 0 ? QString() : text.left(lf);
}

QPixmap loadPicture(const QString& name) {
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const QImage image = pictureImage(name);
    QPixmap pm = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    if (!pm.isNull())
        pictureNames().insert(pm.cacheKey(), name);
    cache.insert(name, pm);
    return pm;
}

QPixmap loadPicture(int id) {
    return loadPicture(QString::number(id));
}

qreal screenPixelRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap loadPicture(const QString& name, qreal ratio) {
    // Quarter steps keep the cache small across zooms and screens; eight times is sharp on any screen.
    const int quarters = int(std::ceil(std::min(ratio, 8.0) * 4 - 1e-6));
    if (quarters <= 4)
        return loadPicture(name);
    const QString key = name + QLatin1Char('@') + QString::number(quarters);
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QPixmap own = loadPicture(name);
    QPixmap pm = own;
    QSvgRenderer drawing(QStringLiteral(":/pictures/") + name + QStringLiteral(".svg"));
    if (!own.isNull() && drawing.isValid()) {
        const qreal scale = quarters / 4.0;
        QImage image(QSize(int(std::lround(own.width() * scale)), int(std::lround(own.height() * scale))),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            drawing.render(&painter);
        }
        image.setDevicePixelRatio(scale);
        pm = QPixmap::fromImage(image);
        pictureNames().insert(pm.cacheKey(), name);
    }
    cache.insert(key, pm);
    return pm;
}

QPixmap loadPicture(int id, qreal ratio) {
    return loadPicture(QString::number(id), ratio);
}

void addPictureToIcon(QIcon& icon, const QString& name, QIcon::Mode mode) {
    const QPixmap own = loadPicture(name);
    if (own.isNull())
        return;
    icon.addPixmap(own, mode);
    const qreal ratio = screenPixelRatio();
    if (ratio > 1)
        icon.addPixmap(loadPicture(name, ratio), mode);
}

QIcon pictureIcon(const QString& name) {
    // The other modes' looks follow from the normal one, as for an icon made of one pixmap.
    QIcon icon;
    addPictureToIcon(icon, name, QIcon::Normal);
    return icon;
}

QIcon pictureIcon(int id) {
    return pictureIcon(QString::number(id));
}

bool hasPicture(const QString& name) {
    return QResource(QStringLiteral(":/pictures/") + name + QStringLiteral(".pix")).isValid();
}

bool hasPicture(int id) {
    return hasPicture(QString::number(id));
}

QString pictureName(const QPixmap& pixmap) {
    return pictureNames().value(pixmap.cacheKey());
}

} // namespace platform
