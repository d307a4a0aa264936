#pragma once

#include "platform/View.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class CWaveView;
class PracticeShadowingSteps;
class ShadowingLoop;

namespace platform {
class CSoundPlayer;
}

// The right pane of the pronunciation-practice window: the units of the active course in a combo box, the
// sentences of the chosen unit in a list, and three players: the two model recordings of the chosen sentence and
// the learner's own recording, which can record. Choosing a sentence plays its two models (blocking, with two
// seconds between them), opens them and the own recording in the players, and publishes the three file names and
// the sentence in the settings for the waveform view on the left. Before the sentence or the unit changes, and
// when the window closes, the own recording is saved into its file.
class CPracticeView : public platform::CFormView {
    Q_OBJECT
public:
    // Dialog templates: for a screen 480 pixels high, and for any other.
    static constexpr int IDD_PRACTICE_480 = 15010;
    static constexpr int IDD_PRACTICE = 15011;
    // Controls.
    static constexpr int IDC_SENTENCES = 15005;
    static constexpr int IDC_UNITS = 15006;
    static constexpr int IDC_MODEL1 = 15007;
    static constexpr int IDC_MODEL2 = 15008;
    static constexpr int IDC_OWN = 15009;
    // Tab stops of the sentence list in dialog units: quarters of the list font's average character width.
    static constexpr int kTabStops[2] = {500, 1000};

    CPracticeView();
    // Closes the three players.
    ~CPracticeView() override;
    // The window closes: saves the own recording, as leaving the sentence does.
    void OnDestroy() override;

    // The template that the screen's height asks for.
    static int templateForScreen();

    void OnInitialUpdate() override;
    // Writes the update marker.
    void OnUpdate(platform::CView* sender, long hint, QObject* hintObject) override;

    // The units of the active course; selects m_nUnit.
    void FillUnitCombo();
    // The sentences of unit m_nUnit; selects the last non-empty sentence of record m_nRecord (record 0 when
    // m_nRecord lies beyond the unit), or nothing.
    void FillSentenceList();
    // Publishes, plays and opens the selected sentence (see the .cpp for the order).
    void LoadSentence();
    // Stops the own player and saves its sound into OwnWave; repaints the waveform view when that succeeds.
    bool SaveRecording();

    void OnSelChangeUnit();
    void OnSelChangeSentence();
    // The learner ended a recording: it is saved at once, and the waveform view draws it.
    void OnRecordingFinished();

    // Starts the shadowing loop at the chosen sentence (the first when none is chosen), or stops the one under way.
    void OnShadowingLoop();
    // Stops the shadowing loop, dropping a take it records (Escape).
    void OnStopLoop();
    ShadowingLoop* shadowingLoop() const { return m_pLoop; }
    QPushButton* loopButton() const { return m_pLoopButton; }
    // The loop's step, under its button.
    QLabel* loopStatusLabel() const { return m_pLoopStatus; }

    // The item text of a sentence: margin, text, margin, TAB, sound key, TAB.
    static QString sentenceItemText(const QString& text, const QString& soundKey);

    QFont m_font;      // of the sentence list
    int m_nRecord = 0; // record of the unit file (four sentences each) that the list starts at
    int m_nUnit = 0;   // unit of the active course: catalogue entry and unit file
    // The players, children of their placeholders; null until the initial update creates them.
    platform::CSoundPlayer* m_pModel1 = nullptr;
    platform::CSoundPlayer* m_pModel2 = nullptr;
    platform::CSoundPlayer* m_pOwn = nullptr;

    QComboBox* unitComboBox() const { return m_pUnits; }
    QListWidget* sentenceList() const { return m_pSentences; }
    // Why the chosen sentence cannot be recorded, under the own player; hidden when it can.
    QLabel* ownReasonLabel() const { return m_pOwnReason; }

signals:
    // The sentence's recordings (the three file settings, or the own recording's file) may have changed.
    void recordingsChanged();
    // A new take (a recording that ended) was saved into ownPath, the own recording of the sentence whose model
    // recordings the settings still name.
    void takeSaved(const QString& ownPath);
    // The window closes (OnDestroy): the form has saved what it had; whatever keeps its takes must do so now.
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    // Writes OwnWave, makes the own recording from the blank recording when it does not exist, and opens it.
    // False when the sentence has no learner's file (no folder for the learner's recordings).
    bool PrepareOwnRecording(const QString& userDirectory, const QString& programDirectory, const QString& unitKey,
                             const QString& soundKey);
    // Closes the own player, so that nothing can be recorded that would have no file to go to, and shows why
    // (string reasonId).
    void RefuseRecording(int reasonId);
    void writeMarker(int n);
    CWaveView* waveView() const;
    // The players' captions and placeholders in the grid: the two models side by side with the own recording
    // below them, or all three one under the other (stacked).
    void arrangePlayers(bool stacked);
    // Stacks the players where the form is too narrow for the models side by side, and keeps the view at least
    // as wide as the stacked players need.
    void fitPlayers();

    // The sentence whose models play: what LoadSentence does after each of them, and at the end.
    struct PendingLoad {
        int id = 0;
        QString userDirectory, programDirectory, unitKey, soundKey;
        bool model1Key = false;       // the sentence names a first model (it may not exist)
        QString model1, model2;       // the models that exist
        bool model2Published = false; // ModelWave2 is written
        bool model1Opened = false;
        bool model2Opened = false;
        bool ownPrepared = false;
    };
    // Each opens its model in its player once and prepares the own recording after the first model opened.
    void openFirstModel();
    void openSecondModel();
    void publishSecondModel();
    void prepareOwnOnce();
    // Opens what is not open yet, refuses recording without any model, and has the waveform view repaint.
    void finishLoad();
    std::optional<PendingLoad> m_load;
    int m_nLoadId = 0;

    QComboBox* m_pUnits = nullptr; // children of the form
    QListWidget* m_pSentences = nullptr;
    QFrame* m_pPlaceholders[3] = {};
    QLabel* m_pPlayerCaptions[3] = {};
    QGridLayout* m_pPlayerGrid = nullptr;
    QHBoxLayout* m_pUnitRow = nullptr;
    bool m_bPlayersStacked = false;
    QLabel* m_pOwnReason = nullptr;
    QLabel* m_pHint = nullptr;      // only in the larger template
    bool m_bMouseSelecting = false; // a mouse button went down on the list and is not up yet
    bool m_bSaving = false;         // SaveRecording runs (and may end a recording itself)
    bool m_bNewTake = false;        // a recording ended that has not been saved yet

    // The shadowing loop and what it does in this window (PracticeView.cpp).
    friend class PracticeShadowingSteps;
    void showLoopStep();
    std::unique_ptr<PracticeShadowingSteps> m_pLoopSteps;
    ShadowingLoop* m_pLoop = nullptr; // child of the form
    QPushButton* m_pLoopButton = nullptr;
    QLabel* m_pLoopStatus = nullptr;
    bool m_bLoopChoosing = false; // the loop chooses the sentence: it loads without playing the models
    int m_nTakesSaved = 0;        // takes saved in this window so far
};

// Strings of the practice form.
inline constexpr int IDS_PRACTICE_UNIT_LABEL = 15012;
inline constexpr int IDS_PRACTICE_SENTENCES_LABEL = 15013;
inline constexpr int IDS_PRACTICE_MODEL1_LABEL = 15014;
inline constexpr int IDS_PRACTICE_MODEL2_LABEL = 15015;
inline constexpr int IDS_PRACTICE_OWN_LABEL = 15016;
inline constexpr int IDS_PRACTICE_UNIT_TIP = 15017;
inline constexpr int IDS_PRACTICE_SENTENCES_TIP = 15018;
inline constexpr int IDS_PRACTICE_OWN_TIP = 15019;
inline constexpr int IDS_PRACTICE_HINT = 15021;
// Why a sentence cannot be recorded: it has no recordings in the course (no sound key, or one that is not a plain
// name), its model recordings are missing, or there is no folder for the learner's recordings.
inline constexpr int IDS_PRACTICE_NO_SOUND_KEY = 15022;
inline constexpr int IDS_PRACTICE_NO_MODEL = 15023;
inline constexpr int IDS_PRACTICE_NO_USER_FOLDER = 15024;
// The shadowing loop: its button, the button while the loop runs, the button's tip, the four steps and its end.
inline constexpr int IDS_PRACTICE_LOOP = 15040;
inline constexpr int IDS_PRACTICE_LOOP_STOP = 15041;
inline constexpr int IDS_PRACTICE_LOOP_TIP = 15042;
inline constexpr int IDS_PRACTICE_LOOP_MODEL_A = 15043;
inline constexpr int IDS_PRACTICE_LOOP_YOUR_TURN = 15044;
inline constexpr int IDS_PRACTICE_LOOP_YOUR_TAKE = 15045;
inline constexpr int IDS_PRACTICE_LOOP_MODEL_B = 15046;
inline constexpr int IDS_PRACTICE_LOOP_DONE = 15047;
// The five markers of the initial update (15030 to 15034) and the marker of an update notification.
inline constexpr int IDS_PRACTICE_MARKER1 = 15030;
inline constexpr int IDS_PRACTICE_MARKER_UPDATE = 15035;
