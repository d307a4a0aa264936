#pragma once

// The learner's earlier takes of one sentence, kept beside the newest one:
//
//   <UserDirectory>/<unit key>/<sound key>.wav                  the newest take (the practice form's own file)
//   <UserDirectory>/<unit key>/<sound key>/take-<date>.wav      every take kept, at most kMostTakes
//   <UserDirectory>/<unit key>/<sound key>/takes.txt            one line per take, oldest first:
//                                                               file name TAB date (ISO 8601, UTC) TAB figure
//                                                               against model A TAB against model B (-1: none)
//
// Every file is written whole or not at all (platform::writeFileWhole). A take is written before the list that
// names it, and the list is rewritten before a take it no longer names is removed, so the list never names a file
// that is not there. The list is outside input: a line whose name is not a take's name, or whose date or figures
// do not read, is left out.

#include <QDateTime>
#include <QList>
#include <QString>

struct Take {
    QString fileName; // take-yyyyMMdd-hhmmsszzz.wav
    QDateTime date;   // UTC
    int figureA = -1; // 0 to 100; -1 for no figure
    int figureB = -1;
    bool operator==(const Take&) const = default;
};

class TakeHistory {
public:
    static constexpr int kMostTakes = 20;

    // The history in directory (the sentence's folder); an empty directory holds nothing and takes nothing.
    explicit TakeHistory(QString directory);
    // <learner's unit folder>/<sound key>; empty when either name is not plain or there is no learner's folder.
    static QString directoryFor(const QString& userDirectory, const QString& unitKey, const QString& soundKey);

    // The history of the sentence whose newest take is ownPath (<unit folder>/<sound key>.wav); empty for a path
    // of any other form.
    static QString directoryForTake(const QString& ownPath);

    QString directory() const { return m_directory; }
    QString pathOf(const Take& take) const;

    // The takes named by the list whose files are there, oldest first.
    QList<Take> takes() const;
    // Keeps the take's WAVE bytes under a name of its date; the oldest takes go beyond kMostTakes. False, with
    // the history as it was, when a file cannot be written.
    bool add(const QByteArray& wave, const QDateTime& when, int figureA, int figureB);
    // Forgets the take and removes its file. False when it is not in the list or the list cannot be written.
    bool remove(const QString& fileName);

private:
    bool writeList(const QList<Take>& takes) const;
    QString m_directory;
};
