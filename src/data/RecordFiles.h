#pragma once

// Readers of the installed course files: the catalogue of the active course, the unit files, the word-list paths,
// the field rule of tab-separated lines and the blocking wait.
//
// Nothing is cached between calls: every call opens the file it needs, seeks once, reads at most one record
// (forEachRecordOfFile: every record, in order) and closes it, so a course changed on disk shows at the next call.
// Only while a CourseFileReads lives are the files it reads kept open and their records kept (see there). Missing,
// unreadable or short files are never reported: counts are 0 and texts empty. Only regular files are read
// (platform::openRegularFile): a FIFO, a device, a directory or a dangling link where a file is expected counts as
// missing. Unit indexes u and record indexes r count from 0, entries j from 1 to 4.
//
// Names read from the files (unit stems, sound keys, media names) are returned only when they are plain names
// (isPlainName); any other name reads as the empty text, which every caller takes as "none", and a unit whose stem
// is not plain has no unit file. So no course file can make a caller open a file outside the course.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// ---- record files -------------------------------------------------------------------------------------------------

// While an object of this class lives (on this thread), the readers below open each course file once, keep its
// length and keep every record they read: a step through the course, which reads a record's texts, names and
// keys one by one, opens the catalogue and the unit file once instead of once per text. What changes on disk
// meanwhile shows after the last one has gone. Scopes nest; the outermost one closes the files.
class CourseFileReads {
public:
    CourseFileReads();
    ~CourseFileReads();
    CourseFileReads(const CourseFileReads&) = delete;
    CourseFileReads& operator=(const CourseFileReads&) = delete;
};

// Number of whole records of recordSize bytes in the file; 0 when it does not exist or cannot be opened.
qint64 recordCountOfFile(const QString& path, int recordSize);

// The recordSize bytes of record index (fewer when the file ends inside it); nullopt when the file cannot be opened
// or the record starts at or beyond its end. One open, seek, read and close.
std::optional<QByteArray> readRecordOfFile(const QString& path, int recordSize, qint64 index);

// Reads the whole records of the file one after another through one open, calling visit(index, record) for each
// from index 0, and returns how many it visited: for a whole list, where a read per record would open the file once
// per record. It holds a few records at a time, whatever the file's length; a file that ends early ends the visits.
qint64 forEachRecordOfFile(const QString& path, int recordSize,
                           const std::function<void(qint64 index, QByteArrayView record)>& visit);

// ---- text types ---------------------------------------------------------------------------------------------------

// The short text that names the code group of a text type in file names; empty for a type outside 0 to 17.
QString TypeCode(int type);

// ---- catalogue ----------------------------------------------------------------------------------------------------

// ProgramDirectory + the catalogue name of the active course.
QString GetCataloguePath();

// Number of units of the active course (catalogue length / 290); 0 without a catalogue.
int GetUnitCount();

// k = -1: the stem of unit u (empty when it is not a plain name); k = 0 to 17: the unit's title for the code
// group of text type k; any other k, a missing catalogue or a unit beyond its end: the empty text.
QString GetCatalogueField(int u, int k);

// The title of unit u as the menus, captions and lists show it: the title slot of the interface language's code
// group; the German title (the slot of text type 5) when that slot is empty or the language has no code group.
QString GetUnitTitle(int u);
// The same title from a catalogue record's bytes.
QString unitTitleOfRecord(QByteArrayView record);

// ---- unit files ---------------------------------------------------------------------------------------------------

// ProgramDirectory + data folder + stem of unit u + unit-file extension, whether or not the file exists; the empty
// text when the unit has no plain stem.
QString GetUnitFilePath(int u);
// The same path for a unit stem already read (GetCatalogueField(u, -1)); the empty text when it is not plain.
QString unitFilePathOfStem(const QString& stem);

// Number of records of unit u (unit file length / 10 284); 0 without a unit file.
int GetRecordCount(int u);

// The texts of entry j (1 to 4) of record r of unit u. A record index at or beyond the record count reads record
// 0; entry numbers outside 1 to 4 and text types outside 0 to 17 give the empty text.
QString ReadEntryText(int u, int r, int j);
QString ReadTypedText1(int u, int r, int j, int type);
QString ReadTypedText2(int u, int r, int j, int type);
QString ReadSoundKey(int u, int r, int j);
// Media name j (1 to 4) of record r.
QString ReadMediaName(int u, int r, int j);

// ---- word lists ---------------------------------------------------------------------------------------------------

// ProgramDirectory + data folder + TypeCode(a) + TypeCode(b) + word-list extension, whether or not it exists.
QString WordListFilePath(int typeA, int typeB);
// The word-list path of the two text types when a file exists there; otherwise the empty text.
QString GetWordListPath(int typeA, int typeB);

// ---- lines and waiting --------------------------------------------------------------------------------------------

// Field n (from 1) of a line whose fields are separated by tabs and which a line feed ends; the empty text when the
// line has fewer fields or n is below 1.
QString GetTextField(const QString& line, int n);

// A text read from a course file, made fit to be one field of such a line: each tab, line feed and carriage return
// in it becomes a space. Otherwise a title or sentence holding one would split into fields of its own (a sound key,
// a unit number) when the line is cut again, or into two lines of a text file.
QString textAsField(const QString& text);

// Waits n whole seconds of the clock (between n - 1 and n seconds) through the sound layer's pause; returns 0.
int WaitSeconds(int n);
