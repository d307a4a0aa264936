/*
 * Answers questions about a text type from one constant table, and about a role's colour from the
 * stored settings combined with a constant colour table. Lookups by type go through rowOf or an
 * equal range test, so an out-of-range number ends in a fallback value and never indexes a table.
 * A role is first turned into a stored type, whose settings section then holds the colour index.
 */
#include "TextTypes.h"

#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "platform/Resources.h"

#include <QAbstractButton>
#include <QIcon>

namespace {

struct TypeRow {
    int buttonPicture; // the type whose button picture this type shows
    int listPicture;
    int caption;
    const char* face;
    int height;
};

// The position in the table is the type number, so rows must not be reordered. Row 10 shows how
// columns can differ: it borrows the button picture of type 7 and list picture 18773, yet has its
// own caption 18860.
constexpr TypeRow kTypes[kTextTypeCount] = {
    {0, 18800, 18800, kDefaultFace, 20},  {1, 18810, 18810, kDefaultFace, 20}, {2, 18830, 18830, kDefaultFace, 20},
    {3, 18820, 18820, kDefaultFace, 20},  {4, 18840, 18840, kDefaultFace, 20}, {5, 18750, 18750, kDefaultFace, 20},
    {6, 18760, 18760, kDefaultFace, 20},  {7, 18773, 18770, kDefaultFace, 20}, {8, 18790, 18790, kDefaultFace, 20},
    {9, 18850, 18850, kDefaultFace, 20},  {7, 18773, 18860, kDefaultFace, 20}, {11, 18870, 18870, kDefaultFace, 20},
    {12, 18883, 18880, kDefaultFace, 20}, {6, 18760, 18890, kDefaultFace, 20}, {14, 18900, 18900, kFace14, 30},
    {15, 18910, 18910, kFace15, 30},      {16, 18920, 18920, kFace16, 20},     {17, 18930, 18930, kFace16, 20},
};

constexpr std::array<QRgb, kTypeColourCount> kColours = {
    qRgb(0, 0, 0),     qRgb(100, 0, 0),   qRgb(255, 0, 0),   qRgb(128, 100, 0), qRgb(0, 128, 0),   qRgb(0, 255, 0),
    qRgb(0, 255, 100), qRgb(0, 255, 255), qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(255, 0, 200), qRgb(255, 0, 100),
    qRgb(255, 0, 50),  qRgb(255, 0, 0),   qRgb(100, 200, 0), qRgb(255, 200, 0),
};

// Null stands for a type outside the table; callers must test it before reading a column.
const TypeRow* rowOf(int type) {
    return type >= 0 && type < kTextTypeCount ? &kTypes[type] : nullptr;
}

// Any role other than 0 counts as the first role.
settings::Key roleKey(int role) {
    return role != 0 ? settings::TextType : settings::SecondTextType;
}

} // namespace

QString GetTypeButtonPictureName(int type) {
    const TypeRow* row = rowOf(type);
    return row ? QStringLiteral("type%1").arg(row->buttonPicture) : QString();
}

void LoadTypePicture(int type, QAbstractButton* button) {
    if (!button)
        return;
    const QString name = GetTypeButtonPictureName(type);
    if (!name.isEmpty()) {
        const QPixmap picture = platform::loadPicture(name);
        QIcon icon;
        // Every mode gets the picture explicitly, since Qt would otherwise derive a greyed one for
        // a disabled button.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled})
            platform::addPictureToIcon(icon, name, mode);
        button->setIcon(icon);
        // The pixmap loaded above serves just for this size; when it is null the button keeps its
        // previous icon size.
        if (!picture.isNull())
            button->setIconSize(picture.size());
        button->setProperty("typePicture", name);
    }
    button->update();
}

int GetTypeCaptionId(int type) {
    const TypeRow* row = rowOf(type);
    return row ? row->caption : 0;
}

QString GetTypeCaption(int type) {
    const int id = GetTypeCaptionId(type);
    return id != 0 ? platform::loadString(id) : QString();
}

// The fallback face and height are applied here, so callers get a usable font even for an unknown
// type.
TypeFont GetTypeFont(int type) {
    const TypeRow* row = rowOf(type);
    TypeFont font;
    font.strFace = QLatin1String(row ? row->face : kDefaultFace);
    font.nHeight = row ? row->height : 20;
    return font;
}

int GetTypePictureId(int type) {
    const TypeRow* row = rowOf(type);
    return row ? row->listPicture : 0;
}

QString GetTypeSectionOf(int type) {
    return type >= 0 && type < kTextTypeCount ? QLatin1String(settings::kTypeSections[type]) : QString();
}

QString GetTypeSection(int role) {
    return GetTypeSectionOf(settings::readInt(roleKey(role), 1));
}

QColor GetTypeColour(int role) {
    const int type = settings::readInt(roleKey(role), 1);
    // The stored number is checked before it indexes kTypeSections below. Index -1 lies outside
    // the colour table and so yields black.
    if (type < 0 || type >= kTextTypeCount)
        return typeColourOfIndex(-1);
    // Each type's section holds two colour indexes, one per role, so the same type can have
    // different colours as first and as second text. For role 1 with stored type 3, the index
    // comes from ColourIndexA in section 3.
    const char* entry = role != 0 ? settings::kColourIndexA : settings::kColourIndexB;
    return typeColourOfIndex(platform::profile().readInt(settings::kTypeSections[type], entry, 0));
}

const std::array<QRgb, kTypeColourCount>& typeColourTable() {
    return kColours;
}

QColor typeColourOfIndex(int index) {
    return QColor(index >= 0 && index < kTypeColourCount ? kColours[std::size_t(index)] : qRgb(0, 0, 0));
}
