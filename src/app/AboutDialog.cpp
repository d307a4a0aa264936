/*
 * Shows the program text in a dialog together with the machine's physical memory and the space on
 * the disk that holds the program directory. Each report takes two steps: a query returns an
 * optional pair of byte counts, and a formatter turns it into text, with a string of its own for a
 * missing result, so a failed query still fills its label. The constructor creates the labels and
 * then calls OnInitDialog, which writes through the member pointers and so needs the labels to
 * exist.
 */
#include "AboutDialog.h"

#include "core/Resource.h"
#include "core/Settings.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <sys/sysinfo.h>

namespace {

// The value in kB of a "Name:   123 kB" line of /proc/meminfo, in bytes.
std::optional<std::uint64_t> memInfoValue(const QByteArray& text, const QByteArray& name) {
    for (const QByteArray& line : text.split('\n')) {
        // The whole name before the colon must match. Pieces without a colon, such as the empty
        // one after the last newline, are skipped.
        const int colon = int(line.indexOf(':'));
        if (colon < 0 || line.left(colon).trimmed() != name)
            continue;
        // "   123 kB" is trimmed to "123 kB" and cut at the space to "123", which returns 125952
        // bytes.
        QByteArray value = line.mid(colon + 1).trimmed();
        const int space = int(value.indexOf(' '));
        if (space >= 0)
            value.truncate(space);
        bool ok = false;
        const std::uint64_t kilobytes = value.toULongLong(&ok);
        // The first line with the name decides: an unreadable number ends the search.
        if (!ok)
            return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

} // namespace

std::optional<MemoryFigures> parseMemInfo(const QByteArray& text) {
    const std::optional<std::uint64_t> total = memInfoValue(text, "MemTotal");
    if (!total)
        return std::nullopt;
    // MemAvailable includes cache the kernel can reclaim, MemFree does not, so the fallback gives
    // a lower figure. With neither, 0 is reported beside the known total.
    std::optional<std::uint64_t> available = memInfoValue(text, "MemAvailable");
    if (!available)
        available = memInfoValue(text, "MemFree");
    return MemoryFigures{available.value_or(0), *total};
}

std::optional<MemoryFigures> queryPhysicalMemory() {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        if (std::optional<MemoryFigures> figures = parseMemInfo(meminfo.readAll()))
            return figures;
    }
    // Reached also when the file opens but yields no total.
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return std::nullopt;
    // sysinfo counts in blocks of mem_unit bytes. Widening before the multiplication keeps large
    // sizes from overflowing where unsigned long has 32 bits.
    const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    return MemoryFigures{std::uint64_t(info.freeram) * unit, std::uint64_t(info.totalram) * unit};
}

QString formatMemoryReport(const std::optional<MemoryFigures>& memory) {
    if (!memory)
        return platform::loadString(IDS_ABOUT_MEMORY_UNKNOWN);
    // The shift turns bytes into whole kilobytes, rounding down: 125952 becomes 123.
    return platform::loadString(IDS_ABOUT_MEMORY_PATTERN)
        .arg(QString::number(memory->availableBytes >> 10), QString::number(memory->totalBytes >> 10));
}

std::optional<DiskFigures> queryDisk(const QString& programDirectory) {
    if (programDirectory.isEmpty())
        return std::nullopt;
    const QStorageInfo storage(programDirectory);
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0)
        return std::nullopt;
    // Qt reports an unknown size as -1, which would become a huge number when cast to unsigned,
    // hence the floor of 0.
    return DiskFigures{std::uint64_t(qMax<qint64>(0, storage.bytesAvailable())), std::uint64_t(storage.bytesTotal())};
}

QString formatDiskReport(const std::optional<DiskFigures>& disk) {
    if (!disk)
        return platform::loadString(IDS_ABOUT_DISK_UNKNOWN);
    // Whole megabytes, rounded down: 1572864 bytes give 1.
    return platform::loadString(IDS_ABOUT_DISK_PATTERN)
        .arg(QString::number(disk->freeBytes >> 20), QString::number(disk->totalBytes >> 20));
}

QString aboutCaption() {
    // A plain replace leaves a title without the marker unchanged.
    return platform::loadString(res::IDS_APPLICATION_TITLE)
        .replace(QLatin1String("%1"), platform::loadString(IDS_ABOUT_CAPTION_INSERT));
}

CAboutDialog::CAboutDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setProperty("templateId", IDD);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const QPixmap picture = platform::loadPicture(res::IDR_MAINFRAME, platform::screenPixelRatio());
    if (!picture.isNull())
        icon->setPixmap(picture);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    m_pProgram = new QLabel(this);
    m_pProgram->setWordWrap(true);
    m_pProgram->setMinimumWidth(320);
    platform::setControlId(m_pProgram, IDC_PROGRAM_TEXT);
    texts->addWidget(m_pProgram);
    texts->addSpacing(8);
    m_pMemory = new QLabel(this);
    platform::setControlId(m_pMemory, IDC_MEMORY_REPORT);
    texts->addWidget(m_pMemory);
    m_pDisk = new QLabel(this);
    platform::setControlId(m_pDisk, IDC_DISK_REPORT);
    texts->addWidget(m_pDisk);
    // The stretch of 1 gives extra width to the texts, not the icon.
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    platform::setControlId(buttons->button(QDialogButtonBox::Ok), 1); // IDOK
    buttons->button(QDialogButtonBox::Ok)->setToolTip(platform::loadString(IDS_ABOUT_OK_TIP));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    OnInitDialog();
}

bool CAboutDialog::OnInitDialog() {
    m_pMemory->setText(formatMemoryReport(queryPhysicalMemory()));
    m_pDisk->setText(formatDiskReport(queryDisk(settings::readString(settings::ProgramDirectory))));
    m_pProgram->setText(platform::loadString(IDS_ABOUT_PROGRAM_TEXT));
    setWindowTitle(aboutCaption());
    // Qt's own tool tips stand in for the relayed tool-tip control.
    m_pMemory->setToolTip(platform::loadString(IDS_ABOUT_MEMORY_TIP));
    m_pDisk->setToolTip(platform::loadString(IDS_ABOUT_DISK_TIP));
    m_pProgram->setToolTip(platform::loadString(IDS_ABOUT_PROGRAM_TIP));
    return true;
}
