#pragma once

#include "TakeHistory.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class ComparePane;
class QPushButton;
class QTreeWidget;

// A small chart of a sentence's figures over its takes, oldest on the left: model A's and model B's figure of each
// take as two lines from 0 to 100.
class TakeChart : public QWidget {
    Q_OBJECT
public:
    explicit TakeChart(QWidget* parent = nullptr);
    void setTakes(const QList<Take>& takes);
    QSize sizeHint() const override { return QSize(300, 90); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Take> m_takes;
};

// The list of a sentence's takes, newest first, with their dates and figures and the chart: the chosen take can be
// played, compared in the comparison pane (not owned; may be null), or deleted.
class CTakesDialog : public QDialog {
    Q_OBJECT
public:
    CTakesDialog(const QString& directory, ComparePane* pane, QWidget* parent = nullptr);

    QTreeWidget* takeList() const { return m_pList; }
    TakeChart* chart() const { return m_pChart; }
    // The take chosen in the list; null when none is.
    const Take* chosenTake() const;

    void OnPlay();
    void OnCompare();
    void OnDelete();

private:
    void fill();
    TakeHistory m_history;
    QList<Take> m_takes; // oldest first, as the history gives them
    ComparePane* m_pPane;
    QTreeWidget* m_pList = nullptr;
    TakeChart* m_pChart = nullptr;
    QPushButton* m_pPlay = nullptr;
    QPushButton* m_pCompare = nullptr;
    QPushButton* m_pDelete = nullptr;
};

inline constexpr int IDS_TAKES_TITLE = 15324;
inline constexpr int IDS_TAKES_DATE = 15325;
inline constexpr int IDS_TAKES_MODEL_A = 15326;
inline constexpr int IDS_TAKES_MODEL_B = 15327;
inline constexpr int IDS_TAKES_PLAY = 15328;
inline constexpr int IDS_TAKES_COMPARE = 15329;
inline constexpr int IDS_TAKES_DELETE = 15330;
inline constexpr int IDS_TAKES_CAPTION = 15331; // "Your take of %1"
inline constexpr int IDS_TAKES_NOT_DELETED = 15332;
inline constexpr int IDS_TAKES_CHART = 15333;
