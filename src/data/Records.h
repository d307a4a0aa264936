#pragma once

// The fixed-size records of the course and learner's files: byte layouts, readers and writers.
//
// Texts lie in fixed-width slots as UTF-8 bytes terminated by a zero byte; a slot's width counts bytes. Reading
// takes the bytes up to the first zero (all of them when the slot holds none) and shows an invalid sequence as
// the replacement character. Writing refuses a text whose bytes and terminator do not fit its slot and fills the
// rest of the slot with zeros. Integers are 32-bit little-endian. Bytes beyond the end of a short input read as
// zero.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// ---- text types and code groups ---------------------------------------------------------------------------------

inline constexpr int kTextTypeCount = 18;
inline constexpr int kCodeGroupCount = 8;

// Code group 1 to 8 of a text type 0 to 17; 0 for any other type.
constexpr int codeGroup(int type) {
    constexpr int groups[kTextTypeCount] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 8};
    return type >= 0 && type < kTextTypeCount ? groups[type] : 0;
}

// Slot 0 to 7 of a code group's typed texts in a unit record: groups 2, 1, 3, 4, 5, 6, 7, 8 in this order;
// -1 for a group outside 1 to 8.
constexpr int typedTextSlotOfGroup(int group) {
    constexpr int slotTable[kCodeGroupCount] = {1, 0, 2, 3, 4, 5, 6, 7};
    return group >= 1 && group <= kCodeGroupCount ? slotTable[group - 1] : -1;
}
constexpr int typedTextSlot(int type) {
    return typedTextSlotOfGroup(codeGroup(type));
}
// The code group whose typed texts lie in slot 0 to 7.
constexpr int groupOfTypedTextSlot(int slot) {
    constexpr int groups[kCodeGroupCount] = {2, 1, 3, 4, 5, 6, 7, 8};
    return slot >= 0 && slot < kCodeGroupCount ? groups[slot] : 0;
}

// Title slot 0 to 6 of a code group in a catalogue record: groups 2, 1 and 5, 3, 4, 6, 7, 8 (groups 1 and 5 share
// one title); -1 for a group outside 1 to 8.
inline constexpr int kCatalogueTitleCount = 7;
constexpr int catalogueTitleSlotOfGroup(int group) {
    constexpr int slotTable[kCodeGroupCount] = {1, 0, 2, 3, 1, 4, 5, 6};
    return group >= 1 && group <= kCodeGroupCount ? slotTable[group - 1] : -1;
}
constexpr int catalogueTitleSlot(int type) {
    return catalogueTitleSlotOfGroup(codeGroup(type));
}

// ---- slots ------------------------------------------------------------------------------------------------------

// Why a text could not be written: the field, its UTF-8 length and the most bytes its slot holds.
struct SlotError {
    QString field;
    int bytes = 0;
    int capacity = 0;
    QString message() const;
};

// The text of the slot at offset with width bytes.
QString readSlot(QByteArrayView record, int offset, int width);

// Writes text into the slot (record must be long enough). False, with the slot and record untouched, when the
// text's bytes and terminator do not fit.
bool writeSlot(QByteArray& record, int offset, int width, const QString& text, const QString& field, SlotError* error);

// The longest start of text whose UTF-8 bytes and terminator fit a slot of width bytes, cut between characters.
QString fitToSlot(const QString& text, int width);

qint32 readInt32(QByteArrayView record, int offset);
void writeInt32(QByteArray& record, int offset, qint32 value);

// ---- catalogue ----------------------------------------------------------------------------------------------------

// One unit of a course catalogue.
struct CatalogueRecord {
    static constexpr int kSize = 290;
    static constexpr int kTitleWidth = 40;
    static constexpr int kStemOffset = 280;
    static constexpr int kStemWidth = 10;
    static constexpr int titleOffset(int slot) { return kTitleWidth * slot; }

    QString titles[kCatalogueTitleCount]; // by title slot (catalogueTitleSlot)
    QString stem;                         // name part of the unit's files and folders

    static CatalogueRecord fromBytes(QByteArrayView bytes);
    std::optional<QByteArray> toBytes(SlotError* error = nullptr) const;
    bool operator==(const CatalogueRecord&) const = default;
};

// ---- unit record --------------------------------------------------------------------------------------------------

// One record of a unit file: four entries (1 to 4), each with its text, its typed texts in the eight group slots,
// its sound key and a media name.
struct UnitRecord {
    static constexpr int kSize = 10284;
    static constexpr int kEntryCount = 4;
    static constexpr int kTextWidth = 150;
    static constexpr int kNameWidth = 10;
    static constexpr int entryTextOffset(int j) { return kTextWidth * (j - 1); }
    static constexpr int typedText1Offset(int slot, int j) { return 600 + 1200 * slot + kTextWidth * (j - 1); }
    static constexpr int typedText2Offset(int slot, int j) { return 1200 + 1200 * slot + kTextWidth * (j - 1); }
    static constexpr int soundKeyOffset(int j) { return 10200 + kNameWidth * (j - 1); }
    static constexpr int mediaNameOffset(int j) { return 10240 + kNameWidth * (j - 1); }

    // Index [j - 1] for entry j; typed texts [slot][j - 1].
    QString entryText[kEntryCount];
    QString typedText1[kCodeGroupCount][kEntryCount];
    QString typedText2[kCodeGroupCount][kEntryCount];
    QString soundKey[kEntryCount];
    QString mediaName[kEntryCount];

    static UnitRecord fromBytes(QByteArrayView bytes);
    std::optional<QByteArray> toBytes(SlotError* error = nullptr) const;
    bool operator==(const UnitRecord&) const = default;
};

// ---- word list ----------------------------------------------------------------------------------------------------

struct WordRecord {
    static constexpr int kSize = 330;

    QString szTextA;   // 0, 150 bytes: the word in text type A
    QString szTextB;   // 150, 150 bytes: the word in text type B
    QString szSound;   // 300, 10 bytes: sound key, may be empty
    QString szPicture; // 310, 10 bytes: media name, empty when the word has no picture
    QString szUnit;    // 320, 10 bytes: stem of the word's unit

    static WordRecord fromBytes(QByteArrayView bytes);
    std::optional<QByteArray> toBytes(SlotError* error = nullptr) const;
    bool operator==(const WordRecord&) const = default;
};

// ---- question file ------------------------------------------------------------------------------------------------

struct QuestionRecord {
    static constexpr int kSize = 336;

    QString szTextA;      // 0, 150 bytes
    QString szTextB;      // 150, 150 bytes
    QString szSound;      // 300, 10 bytes
    QString szPicture;    // 310, 10 bytes
    QString szUnit;       // 320, 12 bytes, of which at most 9 text bytes and the terminator are written
    qint32 nReserved = 0; // 332: written as 0

    static QuestionRecord fromWord(const WordRecord& word);
    static QuestionRecord fromBytes(QByteArrayView bytes);
    std::optional<QByteArray> toBytes(SlotError* error = nullptr) const;
    bool operator==(const QuestionRecord&) const = default;
};

// ---- score history ------------------------------------------------------------------------------------------------

struct ScoreRecord {
    static constexpr int kSize = 336;
    static constexpr int kUnitsWidth = 300;

    QString szUnits; // 0, 300 bytes: one line of tab, unit title, line feed per unit
    qint32 nDay = 0; // 300; 0 marks an empty record
    qint32 nMonth = 0;
    qint32 nYear = 0;
    qint32 nHour = 0;
    qint32 nMinute = 0;
    qint32 nSecond = 0;
    qint32 nSetSize = 0;
    qint32 nCorrect = 0;
    qint32 nAnswered = 0; // 332

    static ScoreRecord fromBytes(QByteArrayView bytes);
    std::optional<QByteArray> toBytes(SlotError* error = nullptr) const;
    bool operator==(const ScoreRecord&) const = default;
};
