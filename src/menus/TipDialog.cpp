/*
 * Shows numbered tips from text files in the course folder, starting at the number kept in the
 * settings. When a number has no file, the sequence starts over with the welcome tip. OK, Escape
 * and the close button all end in done(), which stores the number after the current one, so the
 * next start continues from there.
 */
#include "TipDialog.h"

#include "core/Settings.h"
#include "platform/CmdTarget.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QString courseDirectory() {
    return settings::readString(settings::CourseDirectory, settings::defaultCourseDirectory());
}

} // namespace

QString CTipDialog::tipText(QByteArray bytes) {
    // The zero byte is handled first, so that the check for a cut character looks at the real end
    // of the text.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Drop an incomplete UTF-8 sequence at the end.
    int i = int(bytes.size()) - 1;
    int continuation = 0;
    // Steps back over continuation bytes (10xxxxxx) to the byte that leads the last character.
    while (i >= 0 && (uchar(bytes[i]) & 0xC0) == 0x80) {
        --i;
        ++continuation;
    }
    if (i >= 0) {
        const uchar lead = uchar(bytes[i]);
        // The lead byte tells how many continuation bytes must follow. A euro sign (E2 82 AC) cut
        // after 82 needs 2 but has 1, so both bytes go; complete, it has 2 and stays.
        const int needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (needed > continuation)
            bytes.truncate(i);
    }
    return QString::fromUtf8(bytes);
}

CTipDialog::CTipDialog(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Tip of the day"));
    setObjectName(QStringLiteral("tipDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_pictureButton = new QPushButton(this);
    platform::setControlId(m_pictureButton, 1100);
    m_pictureButton->setFlat(true);
    m_pictureButton->setFocusPolicy(Qt::NoFocus);
    const QPixmap picture = platform::loadPicture(103);
    // Without the picture the button stays empty and keeps its natural size.
    if (!picture.isNull()) {
        m_pictureButton->setIcon(platform::pictureIcon(103));
        m_pictureButton->setIconSize(picture.size());
        m_pictureButton->setFixedSize(picture.size() + QSize(8, 8));
    }
    top->addWidget(m_pictureButton, 0, Qt::AlignTop);
    m_tipLabel = new QLabel(tr("Did you know...\n\nThe tips are read from the course folder."), this);
    platform::setControlId(m_tipLabel, 1110);
    m_tipLabel->setWordWrap(true);
    // Markup in a tip file is shown as typed, not interpreted.
    m_tipLabel->setTextFormat(Qt::PlainText);
    m_tipLabel->setMinimumSize(380, 160);
    m_tipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(m_tipLabel, 1);
    layout->addLayout(top);

    auto* bottom = new QHBoxLayout;
    m_showCheck = new QCheckBox(tr("&Show tips at start-up"), this);
    platform::setControlId(m_showCheck, 1120);
    bottom->addWidget(m_showCheck);
    bottom->addStretch(1);
    auto* nextButton = new QPushButton(tr("&Next tip"), this);
    nextButton->setObjectName(QStringLiteral("nextTipButton"));
    bottom->addWidget(nextButton);
    m_okButton = new QPushButton(tr("OK"), this);
    platform::setControlId(m_okButton, 1);
    m_okButton->setDefault(true);
    bottom->addWidget(m_okButton);
    layout->addLayout(bottom);

    connect(nextButton, &QPushButton::clicked, this, &CTipDialog::OnNextTip);
    connect(m_okButton, &QPushButton::clicked, this, &CTipDialog::accept);

    // Opening.
    m_nTip = settings::readInt(settings::TipNumber, 1);
    m_showCheck->setChecked(m_bShowTips);
    ShowTip();
    m_okButton->setFocus();
}

void CTipDialog::StoreSettings() {
    settings::writeInt(settings::TipsOff, m_bShowTips ? 0 : 1);
    // Stores the tip to show next, not the one on display.
    settings::writeInt(settings::TipNumber, m_nTip + 1);
}

QString CTipDialog::tipPath(int n) {
    char number[32];
    // Two digits are the minimum width: 7 gives tip07.txt and 100 gives tip100.txt.
    std::snprintf(number, sizeof number, kTipNumberFormat, n);
    return courseDirectory() + QLatin1String(kTipNamePart) + QLatin1String(number);
}

QString CTipDialog::firstTipPath() {
    return courseDirectory() + QLatin1String(kFirstTipName);
}

void CTipDialog::ShowTip() {
    QString path = tipPath(m_nTip);
    // A missing file marks the end of the tips. The number becomes 1 along with the welcome tip,
    // so the next one asked for is tip02.txt. When the welcome file is missing too, the label
    // keeps what it shows.
    if (!platform::isRegularFile(path)) {
        m_nTip = 1;
        path = firstTipPath();
        if (!platform::isRegularFile(path))
            return;
    }
    QFile file;
    if (!platform::openRegularFile(file, path))
        return;
    // The limit is in bytes, so it can split a character; tipText() drops the fragment.
    m_strTip = tipText(file.read(1000));
    m_tipLabel->setText(m_strTip);
}

void CTipDialog::OnNextTip() {
    m_nTip = m_nTip + 1;
    ShowTip();
}

void CTipDialog::accept() {
    // Must come before QDialog::accept(), which calls done() and there stores m_bShowTips.
    m_bShowTips = m_showCheck->isChecked();
    QDialog::accept();
}

void CTipDialog::done(int result) {
    StoreSettings();
    QDialog::done(result);
}
