#pragma once

// The readable source of a course, from which the course tool builds the installed course files. A source is a
// folder of tab-separated text files (UTF-8; a spreadsheet saves them as "tab-separated values"):
//
//   catalogue.tsv     one line per unit of both courses: course (1 or 2), stem, title.<code>...
//   units/<stem>.tsv  one line per entry of the unit's records: record, entry, text, sound, media,
//                     <code>.first, <code>.second...
//   words.tsv         one line per word of the word lists: typeA, typeB, textA, textB, sound, picture, unit
//
// The first line of each file names its columns, in any order; columns that are left out are empty. <code> is
// the TypeCode of a code group (title.en also serves group 5, which shares the catalogue slot of group 1). Lines
// starting with '#' and empty lines are skipped; a line ending in CR LF and a leading byte-order mark are
// accepted. Texts stand as they are, without quoting; they may not hold control characters.

#include "Records.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct SourceError {
    QString file;  // as given to the parser
    int line = 0;  // from 1; 0 for the file as a whole
    QString field; // column name, empty when the whole line or file is meant
    QString message;
    // "file:line: field: message"
    QString text() const;
};

struct SourceUnit {
    int course = 1; // 1 or 2
    CatalogueRecord record;
    QString file;
    int line = 0;
};

struct SourceWordList {
    int typeA = 0;
    int typeB = 0;
    QList<WordRecord> words;
    // data folder + TypeCode(typeA) + TypeCode(typeB) + word-list extension
    QString fileName() const;
};

struct CourseSource {
    QList<SourceUnit> units;                   // both courses, in the order of the catalogue source
    QHash<QString, QList<UnitRecord>> records; // by unit stem
    QList<SourceWordList> wordLists;           // one per pair of code groups, in order of first appearance
    // The entry texts or word texts (type A) that a model recording says, by unit stem and sound key; the first
    // text given for a key wins.
    struct Recording {
        QString stem;
        QString soundKey;
        QString text;
    };
    QList<Recording> recordings() const;
};

// Parses source files one at a time and then checks how they refer to each other. Every fault is collected;
// nothing is written anywhere.
class CourseSourceParser {
public:
    static QString catalogueFileName() { return QStringLiteral("catalogue.tsv"); }
    static QString unitFolderName() { return QStringLiteral("units"); }
    static QString unitFileSuffix() { return QStringLiteral(".tsv"); }
    static QString wordFileName() { return QStringLiteral("words.tsv"); }

    void parseCatalogue(const QString& file, const QByteArray& bytes);
    // The records of the unit with this stem (the file name without its suffix).
    void parseUnit(const QString& file, const QString& stem, const QByteArray& bytes);
    void parseWords(const QString& file, const QByteArray& bytes);
    // Units of the catalogue without records, records of units the catalogue lacks, words of missing units.
    void finish();

    const CourseSource& source() const { return m_source; }
    const QList<SourceError>& errors() const { return m_errors; }

private:
    void error(const QString& file, int line, const QString& field, const QString& message);

    CourseSource m_source;
    QList<SourceError> m_errors;
    QHash<QString, QString> m_unitFiles; // stem -> file of its records
    QString m_catalogueFile;
    struct WordRef {
        QString file;
        int line;
        QString unit;
    };
    QList<WordRef> m_wordUnits;
};

// Reads and parses the source folder. False when anything is wrong; errors then lists every fault.
bool loadCourseSource(const QString& folder, CourseSource* source, QList<SourceError>* errors);
