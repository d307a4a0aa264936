#pragma once

#include <QByteArray>
#include <QString>

// The record files the course tool can print.
enum class RecordFileKind { Unknown, Catalogue, Unit, Words, Questions, History };

// The kind named on the command line ("catalogue", "unit", "words", "questions", "history").
RecordFileKind recordFileKindFromName(const QString& name);
// The kind that the file's name shows (its catalogue name or extension).
RecordFileKind recordFileKindOfPath(const QString& path);

// The records of a file of that kind as JSON, with the field names of the record layouts.
QByteArray dumpRecords(const QString& fileName, const QByteArray& bytes, RecordFileKind kind);
