#pragma once

#include "TakeComparison.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

// The comparison pane of the practice window, beside the waveform view: for the chosen sentence, one under the
// other, model A, model B and the learner's newest take, each trimmed of its leading and trailing silence, with its
// loudness and its pitch in semitones around the speaker's own middle. Each model's band also shows the take on
// the model's time axis (through the alignment) and, in a small square, the alignment itself; its header gives the
// take's figure against that model.
//
// The files come from the same settings that the waveform view reads (ModelWave1, ModelWave2, OwnWave); refresh()
// reads them. The recordings are read and compared on a worker thread, so the window never waits for a long file;
// a file that has not changed (path, size and modification time) is not compared again.
class QToolButton;

class ComparePane : public QWidget {
    Q_OBJECT
public:
    explicit ComparePane(QWidget* parent = nullptr);
    ~ComparePane() override;

    // Reads the three file settings and compares them anew when any of the files changed; the take shown is the
    // newest one again.
    void refresh();
    // Compares an earlier take of the sentence (a file of its history) with the models instead of the newest one;
    // caption names it in place of "Your take".
    void showEarlierTake(const QString& path, const QString& caption);
    // Keeps the take just saved into ownPath in the sentence's history, with its figures against the models that
    // the settings name now. The figures are computed on a worker thread; takeKept() tells when it is in.
    void keepTake(const QString& ownPath);
    // Waits for the takes being kept and stores them now, before the window goes.
    void finishKeeping();
    // Opens the list of the sentence's takes.
    void showTakes();
    // Compares these files (empty: none), as refresh() does with the settings'.
    void setRecordings(const QString& modelA, const QString& modelB, const QString& take);

    // Whether a comparison is being computed.
    bool isComputing() const { return m_watcher.isRunning(); }
    // The comparison drawn now.
    const voice::TakeComparison& comparison() const { return m_result; }

    // The header of model k's band (0 or 1): its name and the take's figure against it.
    QString modelHeader(int k) const;
    // What the pane says beside the bands: the take's state (nothing heard, no take yet, unreadable) and the
    // minute note; empty when there is nothing to say.
    QString notes() const;
    // The sentence that says what the figures compare, and what the lines are.
    static QString explanation();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A comparison finished and is now drawn.
    void comparisonReady();
    // keepTake ended: ok tells whether the take is in the history.
    void takeKept(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct FileStamp {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const QString& path);
    void start();
    void finished();
    void updateAccessibleText();
    void updateTakesButton();

    std::array<FileStamp, 3> m_wanted; // what the pane should show
    std::array<FileStamp, 3> m_shown;  // what m_result was computed from
    bool m_bHaveResult = false;
    voice::TakeComparison m_result;
    QFutureWatcher<voice::TakeComparison> m_watcher;
    QString m_strTakeCaption; // empty for the newest take
    QToolButton* m_pTakesButton = nullptr;
    // The takes being kept, in the order they came, each until its figures are in.
    struct PendingTake {
        QFutureWatcher<std::array<int, 2>>* watcher; // child of the pane
        QString directory;
        QByteArray bytes;
        QDateTime when;
    };
    void storeTake(QFutureWatcher<std::array<int, 2>>* watcher);
    std::vector<PendingTake> m_keeping;
};

// Strings of the comparison pane.
inline constexpr int IDS_COMPARE_TITLE = 15310;
inline constexpr int IDS_COMPARE_MODEL_A = 15311;
inline constexpr int IDS_COMPARE_MODEL_B = 15312;
inline constexpr int IDS_COMPARE_TAKE = 15313;
inline constexpr int IDS_COMPARE_FIGURE = 15314;    // "%1: your take %2 of 100"
inline constexpr int IDS_COMPARE_NO_FIGURE = 15315; // "%1: your take %2" (nothing heard, no take yet)
inline constexpr int IDS_COMPARE_EXPLANATION = 15316;
inline constexpr int IDS_COMPARE_COMPUTING = 15317;
inline constexpr int IDS_COMPARE_NO_TAKE = 15318;
inline constexpr int IDS_COMPARE_MODEL_SILENT = 15319;
inline constexpr int IDS_COMPARE_NO_RECORDING = 15320;
inline constexpr int IDS_COMPARE_TAKE_REFUSED = 15321; // "Your take cannot be compared: %1"
inline constexpr int IDS_COMPARE_LEGEND = 15322;
inline constexpr int IDS_COMPARE_TAKES_BUTTON = 15323;
