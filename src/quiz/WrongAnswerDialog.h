#pragma once

#include <QDialog>
#include <QFont>

#include <optional>

class QLabel;
class QPushButton;

// The dialog a wrong answer of the picture quiz opens: the two texts of the current quiz item (QuizTextA and
// QuizTextB of the current-quiz section), each framed by the sentence margin and drawn in the font of its text
// type, centred on the screen, with two picture buttons: "listen again" (13017) plays the item's first recording
// once more, "understood" (13019) closes the dialog. In the picture quiz (LastWindowKind 5) both texts are in the
// type-A font. The dialog changes no setting.
class CWrongAnswerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_LISTEN = 13017;
    static constexpr int IDC_TEXT_A = 13018;
    static constexpr int IDC_CLOSE = 13019;
    static constexpr int IDC_TEXT_B = 13020;

    // No parent window. Loads the two buttons' pictures (one for every state of a button).
    CWrongAnswerDialog();

    // Fills and centres the dialog; DoModal runs it first.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally (through platform::runModal); the result.
    int DoModal();

    // The closing command: releases both fonts and ends the dialog with OK.
    void OnClose();
    // Plays the item's first recording again (without waiting) when it exists.
    void OnListen();

    QPushButton* m_btnFirst; // children of the dialog
    QPushButton* m_btnSecond;
    std::optional<QFont> m_fontA;
    std::optional<QFont> m_fontB;

private:
    QLabel* m_pTextA;
    QLabel* m_pTextB;
};

// The font of a quiz text of text type: the type's face and height, weight 400, proof quality, variable pitch.
QFont quizTypeFont(int type);

// Strings of the dialog.
inline constexpr int IDS_WRONG_TITLE = 13030;
inline constexpr int IDS_WRONG_LISTEN_TIP = 13031;
inline constexpr int IDS_WRONG_CLOSE_TIP = 13032;
