#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

namespace {

// strings/*.txt: one "id<TAB>text" per line; \n in the text stands for a line feed, \t for a tab, \\ for a
// backslash. Lines starting with # are comments.
void parseStringFile(const QString& path, QHash<int, QString>& table) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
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
        table.insert(id, out);
    }
}

QHash<int, QString> parseStrings() {
    QHash<int, QString> table;
    const QDir dir(QStringLiteral(":/strings"));
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        parseStringFile(dir.filePath(name), table);
    return table;
}

const QHash<int, QString>& strings() {
    static const QHash<int, QString> table = parseStrings();
    return table;
}

QHash<qint64, QString>& pictureNames() {
    static QHash<qint64, QString> names;
    return names;
}

// The build rasterises every picture to PNG; an SVG is drawn when no PNG of the name exists.
QString picturePath(const QString& name, bool* svg) {
    const QString base = QStringLiteral(":/pictures/") + name;
    if (QFile::exists(base + QStringLiteral(".png"))) {
        *svg = false;
        return base + QStringLiteral(".png");
    }
    if (QFile::exists(base + QStringLiteral(".svg"))) {
        *svg = true;
        return base + QStringLiteral(".svg");
    }
    return {};
}

} // namespace

QString loadString(int id) {
    const auto it = strings().constFind(id);
    if (it == strings().constEnd())
        return {};
    return QCoreApplication::translate("strings", it->toUtf8().constData());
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
    bool svg = false;
    const QString path = picturePath(name, &svg);
    QPixmap pm;
    if (!path.isEmpty()) {
        if (svg) {
            QSvgRenderer renderer(path);
            const QSize size = renderer.defaultSize();
            if (renderer.isValid() && !size.isEmpty()) {
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter p(&image);
                renderer.render(&p);
                p.end();
                pm = QPixmap::fromImage(image);
            }
        } else {
            pm.load(path);
        }
    }
    if (!pm.isNull())
        pictureNames().insert(pm.cacheKey(), name);
    cache.insert(name, pm);
    return pm;
}

QPixmap loadPicture(int id) { return loadPicture(QString::number(id)); }

bool hasPicture(const QString& name) {
    bool svg = false;
    return !picturePath(name, &svg).isEmpty();
}

bool hasPicture(int id) { return hasPicture(QString::number(id)); }

QString pictureName(const QPixmap& pixmap) { return pictureNames().value(pixmap.cacheKey()); }

} // namespace platform
