#pragma once

// Texts from course files, tips, the learner's files and the settings that a Qt widget would read as markup,
// what a widget shows of a text, and a probe that tells whether a file was opened.

#include <QList>
#include <QString>
#include <QTemporaryDir>

class QAbstractButton;
class QLabel;
class QWidget;

// A file of its own (marker(), "m.png" in a folder of its own) that nothing has a reason to open, watched with
// inotify: opened() tells whether any process has opened it since the last call. Its path is short enough for a
// catalogue title. A picture named "m.png" without a folder is found there while an InFolder lives.
class OpenProbe {
public:
    OpenProbe();
    ~OpenProbe();
    OpenProbe(const OpenProbe&) = delete;
    OpenProbe& operator=(const OpenProbe&) = delete;

    QString folder() const { return m_dir.path(); }
    QString marker() const { return folder() + QStringLiteral("/m.png"); }
    bool opened();

    // Makes the probe's folder the current directory for its lifetime.
    class InFolder {
    public:
        explicit InFolder(const OpenProbe& probe);
        ~InFolder();

    private:
        QString m_previous;
    };

private:
    QTemporaryDir m_dir;
    int m_fd = -1;
};

// The probe of the test program, made at its first use.
OpenProbe& openProbe();

struct HostileText {
    const char* name;
    QString text;
};
// Markup, entities, mnemonics and the modified-window mark, each at most 39 bytes (a catalogue title). The
// pictures name the probe's marker. With fileNames, each "/" is a division slash, so that the text may stand in a
// file name.
QList<HostileText> hostileTexts(bool fileNames = false);
// One row per hostile text, in a column "text" of type QString (added here).
void addHostileTextRows(bool fileNames = false);

// What a widget shows of its text, read the way Qt reads it: a label's rich text (given so, or guessed) as
// the plain text of its document, a button's text without its mnemonic marks, a top-level window's title as the
// window system gets it.
QString shownText(const QLabel* label);
QString shownText(const QAbstractButton* button);
QString shownTitle(QWidget* window);

// Rests the mouse on widget (a tool tip event) and returns what its tip shows, read as shownText() reads it; a
// null string when no tip shows. The tip is hidden again.
QString hoverToolTip(QWidget* widget);
