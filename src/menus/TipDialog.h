#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The tip shown at start-up: one numbered tip file of the course folder, a button for the next tip and a check
// box that keeps the dialog coming. Closing it, however it is closed, stores the next tip's number and whether tips
// stay on.
class CTipDialog : public QDialog {
    Q_OBJECT
public:
    explicit CTipDialog(QWidget* parent = nullptr);

    void ShowTip();
    void OnNextTip();
    void accept() override;
    void done(int result) override;
    // Writes the next tip's number and whether tips stay on (again, the same values, when already written).
    void StoreSettings();

    // The file of tip n (n formatted with the tip number format) and the first tip's own file.
    static QString tipPath(int n);
    static QString firstTipPath();
    // The text shown for the bytes read from a tip file (at most its first 1000): up to the first zero byte, with a
    // character cut at the end dropped.
    static QString tipText(QByteArray bytes);

    int m_nTip = 1;
    bool m_bShowTips = true;
    QString m_strTip;

private:
    QPushButton* m_pictureButton;
    QLabel* m_tipLabel;
    QCheckBox* m_showCheck;
    QPushButton* m_okButton;
};

// The fixed parts of the tip file names, relative to the course folder.
inline constexpr const char* kTipNamePart = "/tips/tip";
inline constexpr const char* kTipNumberFormat = "%02d.txt";
inline constexpr const char* kFirstTipName = "/tips/welcome.txt";
