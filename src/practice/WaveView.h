#pragma once

#include "WaveBars.h"
#include "platform/View.h"

#include <QColor>
#include <QHash>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>

namespace platform {
class CCmdUI;
}

// The left pane of the pronunciation-practice window: the sentence title and the waveforms of the two model
// recordings and the learner's own recording, each in a band of its own colour. The file names and the title
// are read from the settings at every paint; the practice form writes them and asks for a repaint. Draws in
// units of 0.1 mm at 100 % zoom, zooms to 50, 100, 200 and 300 %, scrolls, and prints at the same physical size.
class CWaveView : public platform::CScrollView {
    Q_OBJECT
public:
    CWaveView();

    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;
    void OnPrepareDC(platform::CDC* dc, platform::CPrintInfo* info) override;
    void OnDraw(platform::CDC* dc) override;

    // Sets the zoom in per cent and the scroll sizes that go with it.
    void SetZoom(int percent);
    // Scrolls back to the top left, where the title and the bands begin: a newly chosen sentence is shown from its
    // start.
    void ScrollToBands();
    // Draws the WAVE file at path as a bar graph into rect (logical units) in colour, and reports its failures
    // in message boxes: once for each file, until the file changes (its size or modification time), however
    // often the view is drawn.
    void DrawWave(QString path, platform::CDC* dc, const QRect& rect, QColor colour);

    // The message of a refused sound file for the learner: which recording (the band whose rectangle rect is),
    // what is wrong with it, the file's name and folder on lines of their own, and what to do. A name is never
    // broken across lines: a line may break after a separator of the folder only.
    static QString failureMessage(const QRect& rect, WaveBars::Outcome outcome, const QString& path);
    // The same with the words of what is wrong given (WaveBars::message).
    static QString failureMessage(const QRect& rect, const QString& fault, const QString& path);
    // The label of a band (its index 0 to 2) showing a file of the given number of channels: a file of several
    // channels is drawn as their mix, and the label says so.
    static QString bandLabel(int band, int channels);

    void OnZoom50();
    void OnZoom100();
    void OnZoom200();
    void OnZoom300();
    void OnUpdateZoom50(platform::CCmdUI* ui);
    void OnUpdateZoom100(platform::CCmdUI* ui);
    void OnUpdateZoom200(platform::CCmdUI* ui);
    void OnUpdateZoom300(platform::CCmdUI* ui);

    int m_nUnits = 100; // logical units per centimetre at 100 %
    int m_cxPerCm = 0;  // horizontal screen pixels per centimetre
    int m_cyPerCm = 0;  // vertical screen pixels per centimetre
    int m_nBase = 100;  // m_nUnits as of the last zoom change: the window extent
    int m_nZoom = 100;  // per cent

protected:
    // Failures found while painting are shown right after the paint, never from inside it: a message box runs
    // an event loop, which must not run within a paint event.
    void OnPaint() override;

private:
    void Zoom(int percent);
    // Reads the bars of the file at path for rect and reports a failure as DrawWave does.
    WaveBars readWave(const QString& path, const QRect& rect);
    static void drawBars(platform::CDC* dc, const WaveBars& wave, QColor colour);
    void ShowPendingMessages();
    // False when the failure of the file at path was reported already and the file has not changed since.
    bool firstReportOf(const QString& path);

    bool m_bInPaint = false;
    bool m_bShowingMessages = false;
    bool m_bMessagesPosted = false;
    QStringList m_strPendingMessages;
    // The files whose failure was reported, with the size and modification time (ms) they had then.
    QHash<QString, QPair<qint64, qint64>> m_reported;
};
