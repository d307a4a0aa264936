#include "CoursePage.h"

#include "CoursePosition.h"
#include "TextTypes.h"
#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "data/CoursePaths.h"
#include "data/RecordFiles.h"
#include "platform/DC.h"
#include "platform/Profile.h"
#include "platform/Resources.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

using platform::LogFont;

namespace {

QString margin() {
    return QString::fromUtf8(kSentenceMargin);
}

bool isStored(settings::Key key) {
    char probe[LogFont::kSize];
    return platform::profile().readBlock(key.section, key.entry, probe, LogFont::kSize) != 0;
}

PageItem textItem(int x, int y, const QString& text, PageFont font, QColor colour) {
    PageItem item;
    item.kind = PageItem::Text;
    item.at = {x, y};
    item.text = margin() + text;
    item.font = font;
    item.colour = colour;
    return item;
}

PageItem pictureItem(int x, int y, int id) {
    PageItem item;
    item.kind = PageItem::Picture;
    item.at = {x, y};
    item.pictureId = id;
    return item;
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The height of a line of text in font, in logical units: a positive height is the cell's, a negative one the
// character's (the cell is about a fifth more). A stored font may hold any height: at most ten metres of page.
int lineHeight(const LogFont& font) {
    const qint64 height = font.lfHeight;
    qint64 cell = 20;
    if (height > 0)
        cell = height;
    else if (height < 0)
        cell = (-height * 6 + 4) / 5;
    return int(std::min<qint64>(cell, 500'000));
}

// Room between the first block's last line and the second block.
constexpr int kBlockGap = 10;
// How far the second block's first line lies below its depth y0 (the typed text of entry 1 at 30 − (y0 + 70)).
constexpr int kSecondBlockTop = 40;

} // namespace

int pageY0(int h, bool entries34Empty) {
    if (h < 480 || h >= 768)
        return platform::MulDiv(h, entries34Empty ? 500 : 560, 600);
    if (h < 600)
        return entries34Empty ? 450 : 500;
    return entries34Empty ? 500 : 560;
}

const LogFont& CoursePage::font(PageFont which) const {
    switch (which) {
    case PageFont::TypeA:
        return fontA;
    case PageFont::TypeB:
        return fontB;
    case PageFont::Label:
        return labelFont;
    case PageFont::Entry:
        break;
    }
    return entryFont;
}

LogFont entryTextFont() {
    char stored[LogFont::kSize] = {};
    const int length =
        platform::profile().readBlock(settings::TextFont.section, settings::TextFont.entry, stored, LogFont::kSize);
    if (length != 0)
        return LogFont::fromBytes(QByteArray(stored, length));
    const QString face = settings::readString(settings::FontFace, QString::fromUtf8(kFace15));
    return LogFont::make(face, settings::readInt(settings::FontSize, 60), 400, 2);
}

QColor entryTextColour() {
    unsigned char rgb[4] = {};
    if (isStored(settings::TextFont) &&
        platform::profile().readBlock(settings::TextColour.section, settings::TextColour.entry, rgb, 4) != 0)
        return QColor(rgb[0], rgb[1], rgb[2]);
    return QColor(128, 0, 255);
}

LogFont typeTextFont(int role, int logPixelsY) {
    const QByteArray section = GetTypeSection(role).toLatin1();
    QString face = QString::fromUtf8(kDefaultFace);
    int size = platform::loadString(IDS_DEFAULT_TYPE_SIZE).trimmed().toInt();
    // A type outside the table has no section: its font is the default one.
    if (!section.isEmpty()) {
        face = platform::profile().readString(section.constData(),
                                              role != 0 ? settings::kTypeFaceA : settings::kTypeFaceB, face);
        size = settings::readInt(section.constData(), role != 0 ? settings::kTypeSizeA : settings::kTypeSizeB,
                                 settings::kFontHeightRange, size);
    }
    LogFont font = LogFont::make(face, platform::MulDiv(size, 144, logPixelsY), 400, 2);
    font.lfQuality = 2;
    return font;
}

LogFont entryLabelFont() {
    LogFont font = LogFont::make(QString::fromUtf8(kDefaultFace), 25, 700, 2);
    font.lfQuality = 2;
    return font;
}

QString coursePageReadingText(const CoursePage& page) {
    QList<const PageItem*> texts;
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Text && !item.text.trimmed().isEmpty())
            texts.append(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        // The page's y axis points up (0.1 mm per unit): the top line has the largest y.
        return a->at.y() != b->at.y() ? a->at.y() > b->at.y() : a->at.x() < b->at.x();
    });
    QStringList lines;
    for (const PageItem* item : texts)
        lines.append(item->text.trimmed());
    return lines.join(QLatin1Char('\n'));
}

CoursePage layoutCoursePage(const CoursePageInput& input) {
    CourseFileReads reads; // the record's texts and keys from one open of the unit file
    CoursePage page;
    page.entryFont = entryTextFont();
    page.fontA = typeTextFont(1, input.logPixelsY);
    page.fontB = typeTextFont(0, input.logPixelsY);
    page.labelFont = entryLabelFont();
    const QColor entryColour = entryTextColour();
    const QColor colourA = GetTypeColour(1);
    const QColor colourB = GetTypeColour(0);
    const int firstType = settings::readInt(settings::TextType, 1);
    const int secondPictureType = settings::readInt(settings::SecondTextType, 0);
    const bool showSecond = settings::readInt(settings::ShowSecondTexts, 1) != 0;
    const bool showFirst = settings::readInt(settings::ShowFirstTexts, 1) == 1;

    const int u = input.unit;
    const int r = CoursePosition::contentRecord(input.record, GetRecordCount(u));
    page.unit = u;
    page.record = r;

    QString entryTexts[5];
    int firstBlockBottom = 0; // depth of the lowest line of the first block that has a text
    for (int j = 1; j <= 4; ++j) {
        const int d = entryDepth(j);
        const QString t = ReadEntryText(u, r, j);
        entryTexts[j] = t;
        page.items.append(textItem(100, -d, t, PageFont::Entry, entryColour));
        if (!t.isEmpty())
            firstBlockBottom = std::max(firstBlockBottom, d + lineHeight(page.entryFont));
        page.items.last().entry = j;
        if (showSecond) {
            const QString s = ReadTypedText2(u, r, j, firstType);
            if (!t.isEmpty()) {
                const int d2 = secondLineDepth(j);
                if (!s.isEmpty())
                    firstBlockBottom = std::max(firstBlockBottom, d2 + lineHeight(page.fontB));
                page.items.append(pictureItem(0, -5 - d2, IDB_SECOND_TYPE_MARK));
                if (const int id = GetTypePictureId(secondPictureType); id != 0)
                    page.items.append(pictureItem(40, -5 - d2, id));
                page.items.append(textItem(100, -d2, s, PageFont::TypeB, colourB));
            }
        }
    }

    // The second block starts where the screen height puts it, or lower where it would be drawn over the first
    // block's texts (four entries on a small screen).
    page.y0 = std::max(pageY0(input.screenHeight, entryTexts[3].isEmpty() && entryTexts[4].isEmpty()),
                       firstBlockBottom + kBlockGap - kSecondBlockTop);

    for (int j = 1; j <= 4; ++j) {
        const int e = typedTextDepth(page.y0, j);
        const QString q = ReadTypedText1(u, r, j, firstType);
        if (q.isEmpty() || !showFirst)
            continue;
        if (const int id = GetTypePictureId(firstType); id != 0)
            page.items.append(pictureItem(130, 20 - e, id));
        page.items.append(textItem(180, 30 - e, q, PageFont::TypeA, colourA));
    }

    const QString pattern = platform::loadString(IDS_ENTRY_NUMBER_PATTERN);
    for (int j = 1; j <= 4; ++j) {
        const int d = recordIconDepth(page.y0, j);
        const QString key = ReadSoundKey(u, r, j);
        if (key.isEmpty())
            continue;
        if (fileExists(modelRecordingPath(input.unitDirectory, Speaker::A, key))) {
            page.items.append(pictureItem(30, -5 - d, IDB_RECORDING_A));
            page.items.last().entry = j;
        }
        if (fileExists(modelRecordingPath(input.unitDirectory, Speaker::B, key))) {
            page.items.append(pictureItem(80, -5 - d, IDB_RECORDING_B));
            page.items.last().entry = j;
        }
        page.items.append(textItem(0, -d, pattern.arg(j).left(kEntryNumberLength), PageFont::Label, colourA));
    }
    return page;
}
