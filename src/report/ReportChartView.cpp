/*
 * Turns the score history into a bar chart and paints it into the pane's viewport.
 * layoutReportChart does the geometry without a painter: it collects the runs, then sizes the
 * margin, then places columns and bars, in that order because each step needs the one before.
 * OnDraw first asks placeholderText whether there is anything to chart, and paints that text alone
 * if it is not empty. Otherwise it computes a new layout from the document's history and the
 * current viewport size, so no geometry is kept between paints. All vertical positions go through
 * yOfPercent, which keeps bars, grid and trend line on one scale.
 */
#include "ReportChartView.h"

#include "ReportDoc.h"
#include "platform/DC.h"
#include "platform/Resources.h"

#include <QDate>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <cmath>

namespace {

constexpr int IDS_CHART_TITLE = 28770;
constexpr int IDS_AXIS_PERCENT = 28771;
constexpr int IDS_NO_PERCENT_MARK = 28772;
constexpr int IDS_NO_RUNS = 28776;
constexpr int IDS_DATE_LABEL = 28777;
constexpr int IDS_CHART_SUBTITLE = 28778;
constexpr int IDS_NO_PERCENT_LEGEND = 28779;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Bars by how well the run went.
QColor barColour(int percent) {
    // The tests run from high to low, so each limit belongs to the better colour: 80 is green, 79
    // and 50 are amber, 49 is red.
    if (percent >= 80)
        return QColor(0x3a, 0x9d, 0x4f);
    if (percent >= 50)
        return QColor(0xe0, 0xa0, 0x30);
    return QColor(0xd0, 0x58, 0x3b);
}

// The run's day in the locale's short date form, as the report beside the chart gives it; a date that is no
// calendar day (a damaged history) as its numbers.
QString dateLabel(const ScoreRecord& r, const QLocale& locale) {
    const QDate day(r.nYear, r.nMonth, r.nDay);
    if (day.isValid())
        return locale.toString(day, QLocale::ShortFormat);
    // The parts go in as day, month, year, each padded to two digits: day 31, month 2, year 2026
    // give "31", "02" and "26".
    return platform::loadString(IDS_DATE_LABEL).arg(twoDigits(r.nDay), twoDigits(r.nMonth), twoDigits(r.nYear % 100));
}

constexpr int kDateFontPixels = 11;

QFont pixelFont(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// Screen y grows downward, hence 100 - p. With a plot top of 64 and a height of 200, 100 % lies at
// 64, 25 % at 214 and 0 % at 264, which is one pixel below QRect's bottom().
int ReportChartLayout::yOfPercent(int percent) const {
    const int p = qBound(0, percent, 100);
    return plot.top() + int(std::lround(plot.height() * (100 - p) / 100.0));
}

ReportChartLayout layoutReportChart(const QList<ScoreRecord>& records, const QRect& area, const QLocale& locale) {
    ReportChartLayout layout;
    layout.area = area;
    for (int k = 0; k < records.size(); ++k) {
        const ScoreRecord& r = records.at(k);
        // A day of 0 marks a record without a run. It is skipped, but number is still taken from
        // k, so later runs keep their record numbers.
        if (r.nDay == 0)
            continue;
        ReportChartRun run;
        run.number = k + 1;
        // The report prints no percentage for a set size of 0, and -1 for a run without answers.
        run.hasPercent = r.nSetSize != 0 && r.nAnswered != 0;
        // The test of hasPercent also keeps a zero nAnswered from becoming the divisor. One
        // correct answer of four gives 25.
        run.percent = run.hasPercent ? platform::MulDiv(r.nCorrect, 100, r.nAnswered) : 0;
        run.dateLabel = dateLabel(r, locale);
        layout.runs.append(run);
    }
    if (layout.runs.isEmpty())
        return layout;
    // Room below the base line for the longest date (a locale may spell the month out).
    const QFontMetrics labels(pixelFont(kDateFontPixels));
    // The margin starts at kMarginBottom and only grows: a label 60 pixels wide needs 76 and
    // changes nothing, one of 90 raises it to 106. The font measured here must match the size
    // OnDraw uses for the dates.
    for (const ReportChartRun& run : layout.runs)
        layout.marginBottom = std::max(layout.marginBottom, labels.horizontalAdvance(run.dateLabel) + 16);
    layout.plot = area.adjusted(ReportChartLayout::kMarginLeft, ReportChartLayout::kMarginTop,
                                -ReportChartLayout::kMarginRight, -layout.marginBottom);
    // In an area too small for the margins the runs stay in the list with empty columns and bars,
    // and the null plot tells OnDraw to stop after the headings.
    if (layout.plot.width() < 1 || layout.plot.height() < 1) {
        layout.plot = QRect();
        return layout;
    }
    // The width stays fractional and each edge is rounded by itself, so neighbouring columns share
    // an edge and the rounding does not add up. Three runs across 100 pixels get edges at 0, 33,
    // 67 and 100.
    const double columnWidth = double(layout.plot.width()) / layout.runs.size();
    // A bar takes 60 % of its column within limits: a 40 pixel column gives 24, a 100 pixel column
    // is held at 48.
    const int barWidth = qBound(2, int(columnWidth * 0.6), 48);
    const int base = layout.yOfPercent(0);
    for (int i = 0; i < layout.runs.size(); ++i) {
        ReportChartRun& run = layout.runs[i];
        const int left = layout.plot.left() + int(std::lround(i * columnWidth));
        const int right = layout.plot.left() + int(std::lround((i + 1) * columnWidth));
        run.column = QRect(left, layout.plot.top(), right - left, layout.plot.height());
        if (run.hasPercent) {
            // A run of 0 % gets a bar of height 0, so hasPercent, not an empty bar, tells whether
            // a percentage exists.
            const int top = layout.yOfPercent(run.percent);
            run.bar = QRect(run.column.center().x() - barWidth / 2, top, barWidth, base - top);
        }
    }
    return layout;
}

CReportChartView::CReportChartView() = default;

QString CReportChartView::title() const {
    const auto* doc = dynamic_cast<CReportDoc*>(GetDocument());
    const QString header = doc ? doc->header() : QString();
    return header.isEmpty() ? platform::loadString(IDS_CHART_TITLE) : header;
}

QString CReportChartView::placeholderText() const {
    const auto* doc = dynamic_cast<CReportDoc*>(GetDocument());
    if (!doc)
        return QString();
    // This is the same test for an empty record that layoutReportChart uses; the two must agree,
    // or the pane could show neither chart nor explanation.
    for (const ScoreRecord& r : doc->history()) {
        if (r.nDay != 0)
            return QString();
    }
    // Without a report and without a history the explanation says why; a history without runs is merely young.
    if (doc->state() != CReportDoc::State::Loaded && doc->history().isEmpty())
        return doc->explanation();
    return platform::loadString(IDS_NO_RUNS);
}

void CReportChartView::OnDraw(platform::CDC* dc) {
    QPainter* p = dc->painter();
    const QRect area = viewport()->rect();
    p->fillRect(area, palette().color(QPalette::Base));
    const QColor text = palette().color(QPalette::Text);
    const QString placeholder = placeholderText();
    if (!placeholder.isEmpty()) {
        p->setFont(pixelFont(15));
        p->setPen(text);
        p->drawText(area.adjusted(32, 32, -32, -32), Qt::AlignCenter | Qt::TextWordWrap, placeholder);
        return;
    }
    const auto* doc = dynamic_cast<CReportDoc*>(GetDocument());
    const ReportChartLayout layout = layoutReportChart(doc ? doc->history() : QList<ScoreRecord>(), area);

    // Title and subtitle above the plot; the legend of the runs without answers at the right of the subtitle.
    const int left = area.left() + ReportChartLayout::kMarginLeft;
    const int right = area.right() - ReportChartLayout::kMarginRight;
    p->setPen(text);
    p->setFont(pixelFont(17, true));
    p->drawText(QRect(left, area.top() + 10, right - left, 24), Qt::AlignLeft | Qt::AlignVCenter, title());
    p->setFont(pixelFont(12));
    p->setPen(palette().color(QPalette::PlaceholderText));
    const QRect subtitle(left, area.top() + 36, right - left, 18);
    p->drawText(subtitle, Qt::AlignLeft | Qt::AlignVCenter, platform::loadString(IDS_CHART_SUBTITLE));
    // The legend shares the subtitle's rectangle, aligned to the other side, and appears only when
    // at least one column carries the mark it explains.
    const bool anyWithout =
        std::any_of(layout.runs.begin(), layout.runs.end(), [](const ReportChartRun& r) { return !r.hasPercent; });
    if (anyWithout)
        p->drawText(subtitle, Qt::AlignRight | Qt::AlignVCenter, platform::loadString(IDS_NO_PERCENT_LEGEND));
    if (layout.plot.isEmpty())
        return;

    // Grid and axis labels.
    p->setFont(pixelFont(11));
    // The step has to divide 100 evenly for the top line to be drawn; 25 gives lines at 0, 25, 50,
    // 75 and 100.
    for (int percent = 0; percent <= 100; percent += ReportChartLayout::kGridStep) {
        const int y = layout.yOfPercent(percent);
        p->setPen(QPen(percent == 0 ? text : QColor(0xd8, 0xd8, 0xd8), 1));
        p->drawLine(layout.plot.left(), y, layout.plot.right(), y);
        p->setPen(text);
        p->drawText(QRect(area.left(), y - 8, ReportChartLayout::kMarginLeft - 8, 16),
                    Qt::AlignRight | Qt::AlignVCenter, platform::loadString(IDS_AXIS_PERCENT).arg(percent));
    }

    const int base = layout.yOfPercent(0);
    // The first column stands for all, since rounding makes widths differ by a pixel at most. The
    // numbers therefore appear on every bar or on none.
    const bool roomForValues = !layout.runs.isEmpty() && layout.runs.first().column.width() >= 26;
    QPainterPath trend;
    for (const ReportChartRun& run : layout.runs) {
        const int x = run.column.center().x();
        if (run.hasPercent) {
            p->fillRect(run.bar, barColour(run.percent));
            const QPoint top(x, layout.yOfPercent(run.percent));
            // The first point must be a moveTo, because lineTo on an empty path would start at the
            // origin. Runs without a percentage add no point, so the line passes straight from the
            // run before to the run after.
            if (trend.elementCount() == 0)
                trend.moveTo(top);
            else
                trend.lineTo(top);
            if (roomForValues) {
                p->setPen(text);
                p->drawText(QRect(run.column.left(), top.y() - 22, run.column.width(), 16),
                            Qt::AlignHCenter | Qt::AlignBottom, QString::number(run.percent));
            }
        } else {
            p->setPen(palette().color(QPalette::PlaceholderText));
            p->setFont(pixelFont(18, true));
            p->drawText(QRect(run.column.left(), base - 24, run.column.width(), 22), Qt::AlignHCenter | Qt::AlignBottom,
                        platform::loadString(IDS_NO_PERCENT_MARK));
            // Back to the small font, which this run's date and the following columns' numbers
            // rely on.
            p->setFont(pixelFont(11));
        }
        // The date upright, reading upward, ending just below the base line.
        p->save();
        // After the turn, negative x points down the screen. With a margin of 76 the text box runs
        // from -66 to 0, so right alignment puts the end of each date 6 pixels below the base
        // line.
        p->translate(x, base + 6);
        p->rotate(-90);
        p->setPen(text);
        p->drawText(QRect(-(layout.marginBottom - 10), -8, layout.marginBottom - 10, 16),
                    Qt::AlignRight | Qt::AlignVCenter, run.dateLabel);
        p->restore();
    }
    // The line through the tops shows the trend across runs.
    if (trend.elementCount() > 1) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(QColor(0x2b, 0x4c, 0x8c), 2));
        // A painter path is filled with the current brush even when it is open, so the brush stays
        // off until the line is drawn; the dots then need it.
        p->setBrush(Qt::NoBrush);
        p->drawPath(trend);
        p->setBrush(QColor(0x2b, 0x4c, 0x8c));
        for (int i = 0; i < trend.elementCount(); ++i)
            p->drawEllipse(QPointF(trend.elementAt(i).x, trend.elementAt(i).y), 3, 3);
        p->restore();
    }
}
