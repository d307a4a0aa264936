#pragma once

#include "platform/View.h"

class QLabel;
class QPushButton;
class CListeningDoc;

// The right pane of the listening exercise (kind 4): plays the current sentence's two recordings and keeps its
// text hidden until the learner presses "Show the text"; buttons to play again and to go to the previous or the
// next sentence (which is then played). The course window's play and record commands (F5, Page Up, Page Down)
// do the same here.
class CListeningView : public platform::CFormView {
    Q_OBJECT
public:
    static constexpr int IDD = 13080;
    static constexpr int IDC_POSITION = 13081;
    static constexpr int IDC_TEXT = 13082;
    static constexpr int IDC_SECOND_TEXT = 13083;
    static constexpr int IDC_PLAY = 13084;
    static constexpr int IDC_SHOW_TEXT = 13085;
    static constexpr int IDC_PREVIOUS = 13086;
    static constexpr int IDC_NEXT = 13087;
    static constexpr int IDC_HINT = 13088;

    CListeningView();

    CListeningDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;

    // The start of the exercise, when the window has been opened: the sentence of the course's current record
    // becomes current, its text hidden, and its recordings are played once the window is up (a posted command,
    // never inside a paint).
    void Start();

    // Plays the current sentence after the present event has been handled, unless another sentence has become
    // current by then.
    void PlayLater();

    void OnPlay();
    void OnShowText();
    void OnPrevious();
    void OnNext();

private:
    void refresh();

    QLabel* m_pPosition; // children of the form
    QLabel* m_pText;
    QLabel* m_pSecondText;
    QLabel* m_pHint;
    QPushButton* m_pPlay;
    QPushButton* m_pShowText;
    QPushButton* m_pPrevious;
    QPushButton* m_pNext;
};

// Strings of the listening exercise.
inline constexpr int IDS_LISTENING_POSITION = 13050; // %1 of %2
inline constexpr int IDS_LISTENING_HINT = 13051;
inline constexpr int IDS_LISTENING_NOT_SHOWN = 13052;
inline constexpr int IDS_LISTENING_PLAY = 13053;
inline constexpr int IDS_LISTENING_SHOW_TEXT = 13054;
inline constexpr int IDS_LISTENING_PREVIOUS = 13055;
inline constexpr int IDS_LISTENING_NEXT = 13056;
inline constexpr int IDS_LISTENING_EMPTY = 13057;
inline constexpr int IDS_LISTENING_NO_RECORDING = 13058;
inline constexpr int IDS_LISTENING_PLAY_TIP = 13059;
inline constexpr int IDS_LISTENING_SHOW_TIP = 13060;
inline constexpr int IDS_LISTENING_PREVIOUS_TIP = 13061;
inline constexpr int IDS_LISTENING_NEXT_TIP = 13062;
inline constexpr int IDS_LISTENING_HIDDEN_TEXT = 13063;
inline constexpr int IDS_LISTENING_CAPTION = 13064; // %1 the exercise, %2 the unit
