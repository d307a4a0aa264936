#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

class QLabel;

// The figures of the About dialog, as plain functions of what the system reports.

// Physical memory in bytes.
struct MemoryFigures {
    std::uint64_t availableBytes = 0;
    std::uint64_t totalBytes = 0;
};
// MemAvailable and MemTotal of a /proc/meminfo text (given in kB there); nothing when MemTotal is missing. A text
// without MemAvailable (kernels before 3.14) counts MemFree as available.
std::optional<MemoryFigures> parseMemInfo(const QByteArray& text);
// The machine's physical memory: /proc/meminfo, else sysinfo(); nothing when neither answers.
std::optional<MemoryFigures> queryPhysicalMemory();
// String 6193 with available / 1024 and total / 1024 (kilobytes).
QString formatMemoryReport(const std::optional<MemoryFigures>& memory);

// Free and total space of a file system in bytes.
struct DiskFigures {
    std::uint64_t freeBytes = 0;
    std::uint64_t totalBytes = 0;
};
// The file system that holds programDirectory (there are no drive letters: the folder itself names it, however
// short its text); nothing when it cannot be queried (an empty text, a folder that does not exist).
std::optional<DiskFigures> queryDisk(const QString& programDirectory);
// String 6194 with free >> 20 and total >> 20 (megabytes) in 64-bit arithmetic; string 6198 when the query failed.
QString formatDiskReport(const std::optional<DiskFigures>& disk);

// The dialog caption: string 28674 (ApplicationTitle) with its placeholder replaced by string 10000.
QString aboutCaption();

// The About dialog (template 10000): fixed texts, the physical memory and the disk space of the program's file
// system. Its controls carry tool tips. It has no parent window.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 10000;
    static constexpr int IDC_MEMORY_REPORT = 6191;
    static constexpr int IDC_DISK_REPORT = 6192;
    static constexpr int IDC_PROGRAM_TEXT = 200;

    explicit CAboutDialog(QWidget* parent = nullptr);

    // Fills the three texts, the caption and the tool tips; called by the constructor.
    bool OnInitDialog();

private:
    QLabel* m_pMemory; // children of this dialog
    QLabel* m_pDisk;
    QLabel* m_pProgram;
};

// String ids of the About dialog.
inline constexpr int IDS_ABOUT_MEMORY_PATTERN = 6193;
inline constexpr int IDS_ABOUT_DISK_PATTERN = 6194;
inline constexpr int IDS_ABOUT_PROGRAM_TEXT = 9740;
inline constexpr int IDS_ABOUT_CAPTION_INSERT = 10000;
inline constexpr int IDS_ABOUT_MEMORY_TIP = 6195;
inline constexpr int IDS_ABOUT_DISK_TIP = 6196;
inline constexpr int IDS_ABOUT_PROGRAM_TIP = 6197;
inline constexpr int IDS_ABOUT_DISK_UNKNOWN = 6198;
inline constexpr int IDS_ABOUT_MEMORY_UNKNOWN = 6199;
inline constexpr int IDS_ABOUT_OK_TIP = 6190;
