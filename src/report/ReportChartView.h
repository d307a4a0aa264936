#pragma once

#include "data/Records.h"
#include "platform/View.h"

#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>

// One quiz run in the chart of a score report.
struct ReportChartRun {
    int number = 0;          // 1-based record number in the history
    bool hasPercent = false; // false for a run without answers or with a set size of 0
    int percent = 0;         // the report's percentage when hasPercent
    QString dateLabel;       // the run's day in the locale's short date form
    QRect column;            // the run's share of the plot's width
    QRect bar;               // from the base line up to the percentage (limited to 0 to 100); empty without one
};

// Where everything of the chart lies in an area of the given size: the runs of records that are not empty, oldest
// (lowest number) on the left, each in a column of equal width across the plot; the plot spans 0 % (its bottom)
// to 100 % (its top). No runs: no plot.
struct ReportChartLayout {
    static constexpr int kMarginLeft = 52; // axis labels
    static constexpr int kMarginRight = 20;
    static constexpr int kMarginTop = 64;    // title and subtitle
    static constexpr int kMarginBottom = 76; // date labels, drawn upright from the base line downward
    static constexpr int kGridStep = 25;     // percent between grid lines

    QRect area;
    int marginBottom = kMarginBottom; // at least kMarginBottom, and room for the longest date label
    QRect plot;
    QList<ReportChartRun> runs;

    // The y coordinate of a percentage (limited to 0 to 100).
    int yOfPercent(int percent) const;
};

ReportChartLayout layoutReportChart(const QList<ScoreRecord>& records, const QRect& area,
                                    const QLocale& locale = QLocale());

// The right pane of the score-report windows: a bar chart of the history's runs, so that progress shows at a
// glance; when there are no runs, the document's explanation (or that no run is recorded yet).
class CReportChartView : public platform::CView {
    Q_OBJECT
public:
    CReportChartView();
    void OnDraw(platform::CDC* dc) override;

    // The text drawn in place of the chart; empty when there is a chart.
    QString placeholderText() const;
    // The chart's title: the report's header, or a general title without one.
    QString title() const;
};
