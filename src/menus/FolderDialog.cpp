#include "FolderDialog.h"

#include "platform/System.h"

#include <QDir>

CFolderDialog::CFolderDialog(bool bOpenFileDialog, const QString& defaultExtension, const QString& fileName,
                             unsigned flags, const QString& filter, QWidget* parent)
    : m_bOpenFileDialog(bOpenFileDialog)
    , m_strDefaultExtension(defaultExtension)
    , m_strFileName(fileName)
    , m_strFilter(filter)
    , m_pParent(parent) {
    m_ofn.Flags = flags;
}

int CFolderDialog::DoModal() {
    m_strPathName.clear();
    const QString chosen = platform::chooseDirectory(m_pParent, m_ofn.lpstrTitle, m_ofn.lpstrInitialDir);
    if (chosen.isEmpty())
        return platform::IDCANCEL;
    // QDir::filePath does not double the separator of a root folder.
    m_strPathName = QDir(QDir::cleanPath(chosen)).filePath(QLatin1String(kFolderDialogFileName));
    return platform::IDOK;
}

std::optional<QString> directoryPartOfPath(const QString& path) {
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    if (slash < 0)
        return std::nullopt;
    return path.left(slash);
}
