#pragma once

#include "CoursePage.h"
#include "CoursePosition.h"
#include "platform/View.h"
#include "widgets/MediaPanel.h"

#include <QString>

class CCourseDoc;
class QTimer;

// The view of the course window (kinds 1 and 8): the current record of the current unit as a page (see
// CoursePage.h), scaled so that one centimetre of the screen is m_nBase logical units at 100 % zoom, with zoom
// 50, 100, 200 and 300 %, two display toggles, printing at the page's physical size, and automatic stepping
// through the records on timer 1.
//
// The first paint of a record schedules the playing of its recordings right after the paint (never inside it),
// unless a fast stepping mode is on; the view goes on taking input while they play, and marks the entry that plays.
// While they play, the stepping timer's ticks wait: a tick that falls due meanwhile is taken once they have played
// to their end (not when a command stopped them). A click on a recording icon plays that recording alone.
class CCourseTextView : public platform::CScrollView, public IMediaPanelClearance {
    Q_OBJECT
public:
    static constexpr int kTimerId = 1;
    static constexpr int kFastInterval = 500; // milliseconds
    static constexpr int kDefaultTimedInterval = 5000;

    CCourseTextView();
    // Stops the stepping (timer and mode) when it is on.
    ~CCourseTextView() override;

    CCourseDoc* GetDocument() const;

    // Base, then 50 units per centimetre at 100 %.
    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;
    void OnDraw(platform::CDC* dc) override;
    void OnPrepareDC(platform::CDC* dc, platform::CPrintInfo* info) override;
    // The print dialog; beginning and ending a print need nothing.
    bool OnPreparePrinting(platform::CPrintInfo* info) override;
    void OnBeginPrinting(platform::CDC* dc, platform::CPrintInfo* info) override;
    void OnEndPrinting(platform::CDC* dc, platform::CPrintInfo* info) override;

    // Scale and scroll sizes for zoom p per cent.
    void SetZoom(int p);

    // Stepping commands and the timer.
    void OnStepFastBack();
    void OnStepTimedBack();
    void OnStepStop();
    void OnStepTimedForward();
    void OnStepFastForward();
    void OnTimer(int nIDEvent);

    void OnZoom50() { zoomTo(50); }
    void OnZoom100() { zoomTo(100); }
    void OnZoom200() { zoomTo(200); }
    void OnZoom300() { zoomTo(300); }
    void OnToggleSecondTexts();
    void OnToggleFirstTexts();

    // Entry j's first (reader 1) or second (reader 2) typed text of TextType in the current record.
    QString GetEntryText(int j, int reader) const;
    // As CCourseDoc::GetUnitDirectory (writes UnitName).
    QString GetUnitDirectory() const;

    // The sentence the media panel illustrates (the entry whose media it shows: the first, or the second when the
    // first names none), with its second line, as drawn now; the panel leaves it uncovered.
    QList<QRect> panelClearance() const override;

    // Timer 1 (tests).
    bool isTimerActive() const;
    int timerInterval() const;
    bool isPlaying() const { return m_bPlaying; }

    int m_nUnits = 50;
    int m_cxPerCm = 38;
    int m_cyPerCm = 38;
    int m_nBase = 50;
    int m_nZoom = 100;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The keyboard's way to the recording icons: 1 to 4 play that entry's recording A; A and B play the recording
    // A or B of the entry chosen last (the first entry until one is chosen).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The page of the current record as the screen shows it.
    CoursePage currentPage() const;
    void soundsEnded(bool finished);
    void markPlayingEntry() { Invalidate(true); }
    void startStepping(int mode, int interval);
    void zoomTo(int p);
    void SetTimer(int id, int interval);
    void KillTimer(int id);
    // Plays the record's recordings unless a fast mode is on or they have been played.
    void playRecordings();
    // The document's position; a view without a document reads the one of the settings.
    const CoursePosition& position() const;

    QTimer* m_pTimer;             // child of this view
    CoursePosition m_ownPosition; // only for a view without a document
    bool m_bPlayScheduled = false;
    bool m_bPlaying = false;
    int m_nKeyEntry = 1; // the entry that A and B play
    bool m_bTickPending = false;
};
