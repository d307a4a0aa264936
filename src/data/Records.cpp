/*
 * Turns fixed-size byte records into structs of texts and integers and back. Each fromBytes picks
 * its fields out of the bytes at fixed offsets through readSlot and readInt32 and cannot fail,
 * whatever the input's length. Each toBytes starts from a zeroed buffer of exactly kSize bytes and
 * puts the fields in through writeSlot and writeInt32, giving up at the first text that does not
 * fit. Offsets must therefore agree between the two directions of a record. Callers that would
 * rather shorten a text than have it refused pass it through fitToSlot first.
 */
#include "Records.h"

#include <QtEndian>

#include <cstring>

QString SlotError::message() const {
    // The field name is inserted first, so it must hold no place marker such as %1: the later arg
    // calls would fill that one instead.
    return QStringLiteral("%1 is %2 bytes long in UTF-8; its slot holds at most %3")
        .arg(field)
        .arg(bytes)
        .arg(capacity);
}

QString readSlot(QByteArrayView record, int offset, int width) {
    // sliced() needs an offset inside the view, so a slot that starts past the end of a short
    // record becomes an empty text here.
    if (offset < 0 || width <= 0 || offset >= record.size())
        return QString();
    // The width is clipped to the bytes left: in a 200-byte record the slot at 150 with width 150
    // yields 50 bytes.
    const QByteArrayView slot = record.sliced(offset, qMin<qsizetype>(width, record.size() - offset));
    const qsizetype end = slot.indexOf('\0');
    return QString::fromUtf8(end < 0 ? slot : slot.first(end));
}

bool writeSlot(QByteArray& record, int offset, int width, const QString& text, const QString& field, SlotError* error) {
    const QByteArray bytes = text.toUtf8();
    // The comparison keeps one byte for the terminator, so a slot of 10 takes at most 9 bytes. A
    // zero inside the text is refused too, because readSlot would stop there and return a shorter
    // text.
    if (bytes.size() >= width || bytes.contains('\0')) {
        if (error)
            *error = SlotError{field, int(bytes.size()), width - 1};
        return false;
    }
    Q_ASSERT(offset >= 0 && offset + width <= record.size());
    char* slot = record.data() + offset;
    std::memcpy(slot, bytes.constData(), size_t(bytes.size()));
    // Clears at least one byte, the terminator, and wipes whatever a longer earlier text left in
    // the slot.
    std::memset(slot + bytes.size(), 0, size_t(width - bytes.size()));
    return true;
}

QString fitToSlot(const QString& text, int width) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() < width)
        return text;
    // The text has at least width bytes here, so for a positive width the byte at cut exists; it
    // is the first one dropped.
    qsizetype cut = qMax(0, width - 1);
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. Five two-byte letters in a slot of 10 start with cut 9, step back to 8 and keep
    // four letters.
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
        --cut; // never between the bytes of one character
    return QString::fromUtf8(bytes.first(cut));
}

qint32 readInt32(QByteArrayView record, int offset) {
    unsigned char bytes[4] = {};
    // Each byte is checked on its own, so an integer cut by the end of the record keeps its low
    // bytes: 2C 01 and nothing more reads as 300.
    for (int i = 0; i < 4; ++i) {
        if (offset + i >= 0 && offset + i < record.size())
            bytes[i] = static_cast<unsigned char>(record.at(offset + i));
    }
    return qFromLittleEndian<qint32>(bytes);
}

void writeInt32(QByteArray& record, int offset, qint32 value) {
    Q_ASSERT(offset >= 0 && offset + 4 <= record.size());
    qToLittleEndian(value, record.data() + offset);
}

// ---- catalogue ----------------------------------------------------------------------------------------------------

namespace {
// Field names as the course tool reports them.
QString titleField(int slot) {
    return QStringLiteral("title slot %1").arg(slot);
}
} // namespace

CatalogueRecord CatalogueRecord::fromBytes(QByteArrayView bytes) {
    CatalogueRecord r;
    // The seven titles fill bytes 0 to 279 and the stem the last ten, which makes up the 290 of
    // kSize.
    for (int s = 0; s < kCatalogueTitleCount; ++s)
        r.titles[s] = readSlot(bytes, titleOffset(s), kTitleWidth);
    r.stem = readSlot(bytes, kStemOffset, kStemWidth);
    return r;
}

std::optional<QByteArray> CatalogueRecord::toBytes(SlotError* error) const {
    QByteArray out(kSize, '\0');
    for (int s = 0; s < kCatalogueTitleCount; ++s) {
        if (!writeSlot(out, titleOffset(s), kTitleWidth, titles[s], titleField(s), error))
            return std::nullopt;
    }
    if (!writeSlot(out, kStemOffset, kStemWidth, stem, QStringLiteral("stem"), error))
        return std::nullopt;
    return out;
}

// ---- unit record --------------------------------------------------------------------------------------------------

UnitRecord UnitRecord::fromBytes(QByteArrayView bytes) {
    UnitRecord r;
    // Entries count from 1 as in the offset functions, the arrays from 0. For entry 3 in slot 2
    // the first text lies at 600 + 2400 + 300 = 3300 and the second 600 bytes further on.
    for (int j = 1; j <= kEntryCount; ++j) {
        r.entryText[j - 1] = readSlot(bytes, entryTextOffset(j), kTextWidth);
        for (int s = 0; s < kCodeGroupCount; ++s) {
            r.typedText1[s][j - 1] = readSlot(bytes, typedText1Offset(s, j), kTextWidth);
            r.typedText2[s][j - 1] = readSlot(bytes, typedText2Offset(s, j), kTextWidth);
        }
        r.soundKey[j - 1] = readSlot(bytes, soundKeyOffset(j), kNameWidth);
        r.mediaName[j - 1] = readSlot(bytes, mediaNameOffset(j), kNameWidth);
    }
    return r;
}

std::optional<QByteArray> UnitRecord::toBytes(SlotError* error) const {
    // The last media name ends at 10280, so the final four bytes are not read by fromBytes and are
    // always written as zero.
    QByteArray out(kSize, '\0');
    for (int j = 1; j <= kEntryCount; ++j) {
        const QString entry = QStringLiteral("entry %1 ").arg(j);
        if (!writeSlot(out, entryTextOffset(j), kTextWidth, entryText[j - 1], entry + QStringLiteral("text"), error))
            return std::nullopt;
        for (int s = 0; s < kCodeGroupCount; ++s) {
            // Errors name the code group, not the slot: slot 0 is reported as group 2.
            const QString group = QStringLiteral("group %1 ").arg(groupOfTypedTextSlot(s));
            // The || stops at the first refusal, so error describes that field and no later one.
            if (!writeSlot(out, typedText1Offset(s, j), kTextWidth, typedText1[s][j - 1],
                           entry + group + QStringLiteral("first text"), error) ||
                !writeSlot(out, typedText2Offset(s, j), kTextWidth, typedText2[s][j - 1],
                           entry + group + QStringLiteral("second text"), error))
                return std::nullopt;
        }
        if (!writeSlot(out, soundKeyOffset(j), kNameWidth, soundKey[j - 1], entry + QStringLiteral("sound key"),
                       error) ||
            !writeSlot(out, mediaNameOffset(j), kNameWidth, mediaName[j - 1], QStringLiteral("media name %1").arg(j),
                       error))
            return std::nullopt;
    }
    return out;
}

// ---- word list ----------------------------------------------------------------------------------------------------

WordRecord WordRecord::fromBytes(QByteArrayView bytes) {
    WordRecord r;
    r.szTextA = readSlot(bytes, 0, 150);
    r.szTextB = readSlot(bytes, 150, 150);
    r.szSound = readSlot(bytes, 300, 10);
    r.szPicture = readSlot(bytes, 310, 10);
    r.szUnit = readSlot(bytes, 320, 10);
    return r;
}

std::optional<QByteArray> WordRecord::toBytes(SlotError* error) const {
    QByteArray out(kSize, '\0');
    if (!writeSlot(out, 0, 150, szTextA, QStringLiteral("szTextA"), error) ||
        !writeSlot(out, 150, 150, szTextB, QStringLiteral("szTextB"), error) ||
        !writeSlot(out, 300, 10, szSound, QStringLiteral("szSound"), error) ||
        !writeSlot(out, 310, 10, szPicture, QStringLiteral("szPicture"), error) ||
        !writeSlot(out, 320, 10, szUnit, QStringLiteral("szUnit"), error))
        return std::nullopt;
    return out;
}

// ---- question file ------------------------------------------------------------------------------------------------

QuestionRecord QuestionRecord::fromWord(const WordRecord& word) {
    QuestionRecord q;
    q.szTextA = word.szTextA;
    q.szTextB = word.szTextB;
    q.szSound = word.szSound;
    q.szPicture = word.szPicture;
    q.szUnit = word.szUnit;
    return q;
}

QuestionRecord QuestionRecord::fromBytes(QByteArrayView bytes) {
    QuestionRecord r;
    r.szTextA = readSlot(bytes, 0, 150);
    r.szTextB = readSlot(bytes, 150, 150);
    r.szSound = readSlot(bytes, 300, 10);
    r.szPicture = readSlot(bytes, 310, 10);
    // Reads the full 12 bytes, although toBytes accepts no more than 9 bytes of text for this
    // field.
    r.szUnit = readSlot(bytes, 320, 12);
    r.nReserved = readInt32(bytes, 332);
    return r;
}

std::optional<QByteArray> QuestionRecord::toBytes(SlotError* error) const {
    QByteArray out(kSize, '\0');
    // szUnit is copied from a 10-byte word-list slot: bytes 330 and 331 stay zero.
    if (!writeSlot(out, 0, 150, szTextA, QStringLiteral("szTextA"), error) ||
        !writeSlot(out, 150, 150, szTextB, QStringLiteral("szTextB"), error) ||
        !writeSlot(out, 300, 10, szSound, QStringLiteral("szSound"), error) ||
        !writeSlot(out, 310, 10, szPicture, QStringLiteral("szPicture"), error) ||
        !writeSlot(out, 320, 10, szUnit, QStringLiteral("szUnit"), error))
        return std::nullopt;
    writeInt32(out, 332, nReserved);
    return out;
}

// ---- score history ------------------------------------------------------------------------------------------------

ScoreRecord ScoreRecord::fromBytes(QByteArrayView bytes) {
    ScoreRecord r;
    // The nine integers follow the 300-byte text without gaps and end at 336. An empty view gives
    // nDay 0, which marks an empty record.
    r.szUnits = readSlot(bytes, 0, kUnitsWidth);
    r.nDay = readInt32(bytes, 300);
    r.nMonth = readInt32(bytes, 304);
    r.nYear = readInt32(bytes, 308);
    r.nHour = readInt32(bytes, 312);
    r.nMinute = readInt32(bytes, 316);
    r.nSecond = readInt32(bytes, 320);
    r.nSetSize = readInt32(bytes, 324);
    r.nCorrect = readInt32(bytes, 328);
    r.nAnswered = readInt32(bytes, 332);
    return r;
}

std::optional<QByteArray> ScoreRecord::toBytes(SlotError* error) const {
    QByteArray out(kSize, '\0');
    // Only this text can make the conversion fail; makeScoreRecord has already cut it to the slot.
    if (!writeSlot(out, 0, kUnitsWidth, szUnits, QStringLiteral("szUnits"), error))
        return std::nullopt;
    writeInt32(out, 300, nDay);
    writeInt32(out, 304, nMonth);
    writeInt32(out, 308, nYear);
    writeInt32(out, 312, nHour);
    writeInt32(out, 316, nMinute);
    writeInt32(out, 320, nSecond);
    writeInt32(out, 324, nSetSize);
    writeInt32(out, 328, nCorrect);
    writeInt32(out, 332, nAnswered);
    return out;
}
