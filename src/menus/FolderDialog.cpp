/*
 * Runs the directory chooser and turns its answer into a dialog result and a stored folder.
 */
#include "FolderDialog.h"

#include "platform/System.h"

#include <QDir>

CFolderDialog::CFolderDialog(const QString& title, const QString& initialFolder, QWidget* parent)
    : m_title(title)
    , m_initialFolder(initialFolder)
    , m_parent(parent) {}

int CFolderDialog::DoModal() {
    // A cancelled second run must not leave the earlier folder behind.
    m_folder.clear();
    const QString chosen = platform::chooseDirectory(m_parent, m_title, m_initialFolder);
    if (chosen.isEmpty())
        return platform::IDCANCEL;
    m_folder = QDir::cleanPath(chosen);
    // With the root as empty text, an appended separator gives "/" and not "//".
    if (m_folder == QLatin1String("/"))
        m_folder.clear();
    return platform::IDOK;
}
