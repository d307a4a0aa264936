/*
 * Shows the course's word statistics in a window: a sortable table, a chart of the words learned
 * and a CSV export. showForCourse gathers the words and hands them to the constructor, which
 * derives the chart and the summary from them before moving them into the model. The table reads
 * the model through a sorting proxy, so table rows and model rows differ, and shownRows translates
 * between them for the export. The chart keeps its own list of days and draws it on each paint.
 */
#include "WordStatsDialog.h"

#include "QuizMemory.h"
#include "QuizView.h"
#include "data/FamilyFiles.h"
#include "platform/SaveFile.h"
#include "platform/System.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

// Bounds the work of fitting the columns; a longer text outside the measured rows does not widen
// its column.
constexpr int kMeasuredRows = 500;

} // namespace

// ---- the chart -----------------------------------------------------------------------------------------------------

CLearnedChart::CLearnedChart(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(tr("Words learned over time"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The counts are running totals, so the last day holds the overall number. The accessible
// description set here is also the text that paintEvent draws when there is nothing to plot.
void CLearnedChart::setDays(QList<std::pair<QDate, int>> days) {
    m_days = std::move(days);
    const QLocale locale;
    setAccessibleDescription(m_days.isEmpty() ? tr("No word learned yet")
                                              : tr("Words learned: %1, from %2 to %3")
                                                    .arg(m_days.last().second)
                                                    .arg(locale.toString(m_days.first().first, QLocale::ShortFormat),
                                                         locale.toString(m_days.last().first, QLocale::ShortFormat)));
    update();
}

QSize CLearnedChart::sizeHint() const {
    // The height is seven text lines, so the chart grows with the font; the fixed vertical size
    // policy makes the layout keep it.
    return {320, fontMetrics().height() * 7};
}

void CLearnedChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    // Keeps half a line of margin all round plus one text line above for the count and one below
    // for the dates. With a line of 16 pixels, a widget of 320 by 112 leaves a plot of 304 by 64.
    const QRect area = rect().adjusted(line / 2, line / 2 + line, -line / 2, -line / 2 - line);
    if (m_days.isEmpty() || area.width() < 2 || area.height() < 2) {
        painter.drawText(rect(), Qt::AlignCenter, accessibleDescription());
        return;
    }
    const QLocale locale;
    // The last total is the largest because the totals never fall from one day to the next. The
    // floor of 1 keeps y from dividing by zero.
    const int most = std::max(1, m_days.last().second);
    const qsizetype n = m_days.size();
    // Spreads the days evenly from the left edge to the right. A single day would divide by n - 1
    // = 0, so it is put at the right edge instead.
    const auto x = [&](qsizetype i) { return area.left() + (n == 1 ? area.width() : area.width() * i / (n - 1)); };
    // Scales a count to the plot height, upwards from the baseline: with a height of 64 and a
    // maximum of 40, a count of 10 lies 16 pixels above the bottom. The product is taken in 64
    // bits so that a large count cannot overflow an int.
    const auto y = [&](int count) { return area.bottom() - qint64(area.height()) * count / most; };
    // The outline starts and ends on the baseline, which makes the closed path enclose the area
    // under the line.
    QPainterPath path(QPointF(x(0), area.bottom()));
    for (qsizetype i = 0; i < n; ++i)
        path.lineTo(x(i), y(m_days[i].second));
    path.lineTo(x(n - 1), area.bottom());
    path.closeSubpath();
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlpha(90);
    painter.fillPath(path, fill);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawPath(path);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawText(QRect(area.left(), area.top() - line, area.width(), line), Qt::AlignLeft | Qt::AlignBottom,
                     tr("Learned: %1").arg(locale.toString(m_days.last().second)));
    const QRect below(area.left(), area.bottom() + 2, area.width(), line);
    painter.drawText(below, Qt::AlignLeft | Qt::AlignTop, locale.toString(m_days.first().first, QLocale::ShortFormat));
    painter.drawText(below, Qt::AlignRight | Qt::AlignTop, locale.toString(m_days.last().first, QLocale::ShortFormat));
}

// ---- the window ----------------------------------------------------------------------------------------------------

CWordStatsDialog::CWordStatsDialog(QList<WordStats> words, qint64 now, QWidget* parent)
    : QDialog(parent)
    , m_model(new WordStatsModel(this))
    , m_sorted(new QSortFilterProxyModel(this))
    , m_table(new QTableView(this))
    , m_chart(new CLearnedChart(this))
    , m_summary(new QLabel(this))
    , m_export(new QPushButton(tr("&Export as CSV..."), this)) {
    setWindowTitle(tr("Word statistics"));
    // The days, the new words and the total must be taken here, before words is moved into the
    // model below.
    const QList<std::pair<QDate, int>> days = learnedOverTime(words, now);
    int fresh = 0;
    for (const WordStats& w : words)
        fresh += w.state.isNew() ? 1 : 0;
    const qsizetype total = words.size();
    m_model->setWords(std::move(words));
    m_sorted->setSourceModel(m_model);
    // Sorting compares the raw values of kSortRole; the displayed texts would put 10 before 9 and
    // order dates by their spelling.
    m_sorted->setSortRole(WordStatsModel::kSortRole);
    m_sorted->setSortLocaleAware(true);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);

    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setText(
        tr("Words: %1 · learned: %2 · new: %3").arg(total).arg(days.isEmpty() ? 0 : days.last().second).arg(fresh));
    m_table->setModel(m_sorted);
    m_table->setAccessibleName(tr("Words"));
    m_table->setSortingEnabled(true);
    // The words due earliest come first, and new words last, as their sort value for this column
    // is the largest possible.
    m_table->sortByColumn(WordStatsModel::Due, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // The columns fit their texts once, measured on the first rows: a course may have 100 000 words.
    m_table->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->resizeColumnsToContents();
    // Tab leaves the table for the buttons; the arrow keys go from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_chart->setDays(days);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_export, QDialogButtonBox::ActionRole);
    m_export->setAccessibleDescription(tr("Writes the table to a file that a spreadsheet reads"));
    connect(m_export, &QPushButton::clicked, this, &CWordStatsDialog::exportCsv);
    // Close has the reject role in a QDialogButtonBox, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_chart);
    layout->addWidget(buttons);
    setTabOrder(m_table, m_export);
    m_table->setFocus();
    // Wide enough for every column where the screen allows (with room for the cells' margins, which the style
    // adds when the window is shown).
    ensurePolished();
    // Measured again because polishing may have changed the font or the style's metrics since the
    // first fit; the width wanted below depends on the result.
    m_table->resizeColumnsToContents();
    const int wanted = 3 * fontMetrics().height() + m_table->horizontalHeader()->length() +
                       m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth() +
                       layout->contentsMargins().left() + layout->contentsMargins().right();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a screen 600 wide gives max(640, 560) = 640, one 1920 wide gives 1880.
    resize(std::clamp(wanted, 640, std::max(640, screen()->availableGeometry().width() - 40)), 480);
}

// Walks the proxy in its current sort order and maps each row back to the model, so the export
// lists the words as the learner sees them.
QList<int> CWordStatsDialog::shownRows() const {
    QList<int> rows;
    rows.reserve(m_sorted->rowCount());
    for (int r = 0; r < m_sorted->rowCount(); ++r)
        rows.append(m_sorted->mapToSource(m_sorted->index(r, 0)).row());
    return rows;
}

void CWordStatsDialog::exportCsv() {
    QFileDialog dialog(this, tr("Export as CSV"), userDirectory(), tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(tr("word-statistics.csv"));
    // Cancelling the file dialog ends the export without a message.
    if (runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    WriteResult result;
    if (!writeFileWhole(path, m_model->toCsv(shownRows()), {}, &result))
        messageBox(tr("The table could not be saved as %1: %2")
                       .arg(QDir::toNativeSeparators(path), writeFailureReason(result)),
                   QString(), MB_OK | MB_ICONSTOP, this);
}

void CWordStatsDialog::showForCourse(QWidget* parent) {
    QuizMemory memory;
    // The window works on copies of the keys and states taken here, so it shows the memory as it
    // stood on opening.
    CWordStatsDialog dialog(wordStatsOf(memory.memory(), courseWordLists()), currentTime(), parent);
    runModal(&dialog);
}
