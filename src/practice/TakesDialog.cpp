/*
 * Shows a sentence's takes in a list and a chart and lets the learner play, compare or delete the
 * chosen one. fill() is the one place that loads takes: it copies the history into m_takes,
 * rebuilds the rows from that copy and hands it to the chart. Each action goes through
 * chosenTake(), which turns the current row back into an entry of m_takes. Deleting runs fill()
 * again, so rows, chart and buttons follow what is on disc.
 */
#include "TakesDialog.h"

#include "ComparePane.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indexed like the chart's two lines: 0 for model A, 1 for model B.
const QColor kModelColours[2] = {QColor(128, 0, 128), QColor(0, 0, 255)};

// A dash keeps a take without a figure apart from one that scored 0.
QString figureText(int figure) {
    return figure < 0 ? QStringLiteral("–") : QString::number(figure);
}

// Takes are stored in UTC; the learner sees local time, the same text in the list and in the
// comparison caption.
QString dateText(const Take& take) {
    return QLocale().toString(take.date.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

TakeChart::TakeChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("takeChart"));
    setAccessibleName(platform::loadString(IDS_TAKES_CHART));
    setMinimumHeight(60);
}

void TakeChart::setTakes(const QList<Take>& takes) {
    m_takes = takes;
    update();
}

void TakeChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin leaves room for the dots at 0 and 100, which reach 3.5 pixels from their centre
    // with the pen's width.
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(QColor(252, 252, 250));
    p.drawRect(r);
    p.setPen(QPen(QColor(210, 210, 210), 1, Qt::DotLine));
    for (int level : {25, 50, 75})
        p.drawLine(QPointF(r.left(), r.bottom() - level * r.height() / 100),
                   QPointF(r.right(), r.bottom() - level * r.height() / 100));
    const int n = int(m_takes.size());
    if (n == 0)
        return;
    for (int k = 0; k < 2; ++k) {
        QPolygonF line;
        for (int i = 0; i < n; ++i) {
            const int figure = k == 0 ? m_takes[i].figureA : m_takes[i].figureB;
            // A missing figure adds no point, so the line runs straight from the take before to
            // the take after. The index still advances, which keeps both models' points for one
            // take in the same column.
            if (figure < 0)
                continue;
            // A single take sits in the middle, as n - 1 would divide by zero. Otherwise the takes
            // spread evenly: in a width of 212, five takes stand 50 pixels apart.
            const double x = n == 1 ? r.center().x() : r.left() + 6 + i * (r.width() - 12) / (n - 1);
            // Screen y grows downwards, so the figure is measured up from the bottom: in a height
            // of 80, a figure of 75 lies 60 pixels above it.
            line << QPointF(x, r.bottom() - figure * r.height() / 100);
        }
        p.setPen(QPen(kModelColours[k], 2));
        p.drawPolyline(line);
        p.setBrush(kModelColours[k]);
        for (const QPointF& point : line)
            p.drawEllipse(point, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
    }
}

CTakesDialog::CTakesDialog(const QString& directory, ComparePane* pane, QWidget* parent)
    : QDialog(parent)
    , m_history(directory)
    , m_pPane(pane) {
    setObjectName(QStringLiteral("takesDialog"));
    setWindowTitle(platform::loadString(IDS_TAKES_TITLE));
    auto* layout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("takeList"));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({platform::loadString(IDS_TAKES_DATE), platform::loadString(IDS_TAKES_MODEL_A),
                              platform::loadString(IDS_TAKES_MODEL_B)});
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pList->setAccessibleName(platform::loadString(IDS_TAKES_TITLE));
    layout->addWidget(m_pList, 1);
    m_pChart = new TakeChart(this);
    layout->addWidget(m_pChart);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Buttons with the action role do not close the dialog; only Close has the reject role that
    // ends it.
    m_pPlay = buttons->addButton(platform::loadString(IDS_TAKES_PLAY), QDialogButtonBox::ActionRole);
    m_pCompare = buttons->addButton(platform::loadString(IDS_TAKES_COMPARE), QDialogButtonBox::ActionRole);
    m_pDelete = buttons->addButton(platform::loadString(IDS_TAKES_DELETE), QDialogButtonBox::ActionRole);
    m_pPlay->setObjectName(QStringLiteral("playButton"));
    m_pCompare->setObjectName(QStringLiteral("compareButton"));
    m_pDelete->setObjectName(QStringLiteral("deleteButton"));
    // Push buttons in a dialog are auto-default unless told otherwise; this keeps Play from
    // becoming the button that Enter presses. Activating a row reaches OnPlay by its own
    // connection.
    m_pPlay->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pPlay, &QPushButton::clicked, this, &CTakesDialog::OnPlay);
    connect(m_pCompare, &QPushButton::clicked, this, &CTakesDialog::OnCompare);
    connect(m_pDelete, &QPushButton::clicked, this, &CTakesDialog::OnDelete);
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this] {
        const bool chosen = chosenTake() != nullptr;
        for (QPushButton* button : {m_pPlay, m_pCompare, m_pDelete})
            button->setEnabled(chosen);
    });
    connect(m_pList, &QTreeWidget::itemActivated, this, &CTakesDialog::OnPlay);
    // Must come after the widgets and connections are made, since it uses the list, the chart and
    // all three buttons.
    fill();
    resize(420, 360);
}

void CTakesDialog::fill() {
    m_takes = m_history.takes();
    m_pList->clear();
    // Newest first; each row knows its take by its index in m_takes.
    for (int i = int(m_takes.size()) - 1; i >= 0; --i) {
        const Take& take = m_takes[i];
        auto* item = new QTreeWidgetItem(m_pList, {dateText(take), figureText(take.figureA), figureText(take.figureB)});
        item->setData(0, Qt::UserRole, i);
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
    }
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
    // An empty list makes no row current, so the buttons are set here as well as in the selection
    // handler.
    const bool chosen = chosenTake() != nullptr;
    for (QPushButton* button : {m_pPlay, m_pCompare, m_pDelete})
        button->setEnabled(chosen);
    m_pChart->setTakes(m_takes);
}

// The pointer leads into m_takes and holds only until fill() replaces that list; callers use it at
// once and do not keep it.
const Take* CTakesDialog::chosenTake() const {
    const QTreeWidgetItem* item = m_pList->currentItem();
    if (!item)
        return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    return i >= 0 && i < m_takes.size() ? &m_takes[i] : nullptr;
}

void CTakesDialog::OnPlay() {
    if (const Take* take = chosenTake())
        platform::playSoundAsync(m_history.pathOf(*take));
}

void CTakesDialog::OnCompare() {
    const Take* take = chosenTake();
    // Without a pane the click does nothing and the dialog stays open.
    if (!take || !m_pPane)
        return;
    m_pPane->showEarlierTake(m_history.pathOf(*take), platform::loadString(IDS_TAKES_CAPTION).arg(dateText(*take)));
    accept();
}

void CTakesDialog::OnDelete() {
    const Take* take = chosenTake();
    if (!take)
        return;
    // remove() reads the list from disc again, so it also fails when the take has gone from there
    // since the dialog was filled.
    if (!m_history.remove(take->fileName))
        platform::messageBox(platform::loadString(IDS_TAKES_NOT_DELETED), QString(), platform::MB_OK);
    // Runs after a failure too, so the rows match the disc again; take is not to be used beyond
    // this point, and the newest take becomes the chosen one.
    fill();
}
