#pragma once

#include "WordStatsModel.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The chart of the statistics window: the words learned over time (learnedOverTime), a filled line over the days
// with the first and last day and the count written at its corners.
class CLearnedChart : public QWidget {
    Q_OBJECT

public:
    explicit CLearnedChart(QWidget* parent = nullptr);
    void setDays(QList<std::pair<QDate, int>> days);
    const QList<std::pair<QDate, int>>& days() const { return m_days; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<QDate, int>> m_days;
};

// Quiz → Word statistics: each word of the course with its right and wrong answers, when it was last seen, when it
// is due and its stability, in a table that sorts by any column; the words learned over time; and the table
// exported as CSV to a file the learner picks.
class CWordStatsDialog : public QDialog {
    Q_OBJECT

public:
    // The words and their states at time now.
    CWordStatsDialog(QList<WordStats> words, qint64 now, QWidget* parent = nullptr);

    // Reads the active course's word lists and memory (telling the learner of a damaged memory file, as the quizzes
    // do) and shows the window.
    static void showForCourse(QWidget* parent);

    WordStatsModel* model() const { return m_model; }
    QSortFilterProxyModel* sortedModel() const { return m_sorted; }
    QTableView* table() const { return m_table; }
    CLearnedChart* chart() const { return m_chart; }
    QPushButton* exportButton() const { return m_export; }

    // The rows of the table as shown (positions in the model's words).
    QList<int> shownRows() const;
    // Export as CSV: asks for the file (a QFileDialog, run through runModal) and writes it whole; a failure is told.
    void exportCsv();

private:
    WordStatsModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_table;
    CLearnedChart* m_chart;
    QLabel* m_summary;
    QPushButton* m_export;
};
