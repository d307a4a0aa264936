#pragma once

// The tables of the eighteen text types (0 to 17): the picture of a type's picture buttons, the picture of the
// picture lists and the course page, the caption, the font, and the settings section that holds the learner's
// colour and font choices of the type; and the sixteen colours a text can be drawn in. All lookups are stateless;
// a type outside 0 to 17 has no pictures, an empty caption, the default face at height 20 and no section.

#include "data/Records.h" // kTextTypeCount

#include <QColor>
#include <QString>

#include <array>

class QAbstractButton;
inline constexpr int kTypeColourCount = 16;

// The font of a text type. The height is in the logical units of the device context the text is drawn on;
// strSecond is always empty (kept for the callers that expect the third field).
struct TypeFont {
    QString strFace;
    int nHeight = 20;
    QString strSecond;
};

// The name of the button picture of a type ("type0" ... "type17"; type 10 shows type 7's, type 13 type 6's),
// empty for a type outside 0 to 17.
QString GetTypeButtonPictureName(int type);

// Puts the type's button picture on button, the same picture for the normal, pressed, focused and disabled
// looks (there is no disabled picture of its own), then repaints the button. A type outside 0 to 17 only
// repaints the button. The button keeps the picture's name in its "typePicture" property.
void LoadTypePicture(int type, QAbstractButton* button);

// The caption of the type (strings 18750 to 18930); empty for a type outside 0 to 17.
QString GetTypeCaption(int type);

// The string id of the type's caption; 0 for a type outside 0 to 17.
int GetTypeCaptionId(int type);

// Face and height of the type.
TypeFont GetTypeFont(int type);

// The id of the type's list picture (types 7 and 10 share 18773, types 6 and 13 share 18760); 0 for a type
// outside 0 to 17.
int GetTypePictureId(int type);

// The settings section of text type type; empty for a type outside 0 to 17.
QString GetTypeSectionOf(int type);

// The settings section of the text type stored in TextType (role 1, the first role) or SecondTextType (role 0,
// the second role), each read with default 1; empty when the stored type lies outside 0 to 17.
QString GetTypeSection(int role);

// The colour of the role: the colour-table entry at the index stored in ColourIndexA (role 1) or ColourIndexB
// (role 0) of the section GetTypeSection(role), read with default 0. An index outside 0 to 15, or no section,
// gives black.
QColor GetTypeColour(int role);

// The sixteen colours, indexed 0 to 15 (index 13 repeats index 2).
const std::array<QRgb, kTypeColourCount>& typeColourTable();

// The colour of table index index; black outside 0 to 15.
QColor typeColourOfIndex(int index);
