#pragma once

#include <QString>

class QWidget;

// The chooser of a folder: the learner picks a directory and nothing about files is shown. It runs
// platform::chooseDirectory, which tests answer through platform::setDirectoryHandler.
class CFolderDialog {
public:
    CFolderDialog(const QString& title, const QString& initialFolder, QWidget* parent);

    // Runs the chooser; IDOK (1) when a folder was chosen, IDCANCEL (2) otherwise.
    int DoModal();

    // After IDOK: the chosen folder without a final separator, so that one separator appended names it (the root
    // folder is the empty text).
    QString folder() const { return m_folder; }

private:
    QString m_title;
    QString m_initialFolder;
    QWidget* m_parent; // not owned
    QString m_folder;
};
