#pragma once

#include <QString>

#include <optional>

class QWidget;

// A directory chooser in the shape of a file-save dialog. The learner picks a folder; the dialog answers with the
// chosen folder followed by a fixed file name (kFolderDialogFileName), so that the caller, which expects the path
// of a file, takes the folder by cutting off the last part of the path. Nothing about files is shown.
//
// It runs platform::chooseDirectory, which tests answer through platform::setDirectoryHandler.
class CFolderDialog {
public:
    // The one flag the learner's-directory command sets (kept in m_ofn.Flags; the chooser does not depend on it).
    static constexpr unsigned OFN_ENABLEHOOK = 0x20;

    // The six arguments of a file dialog: open (true) or save type, default extension, initial file name, flags,
    // filter and owner. They are kept as given; the chooser uses the owner only.
    CFolderDialog(bool bOpenFileDialog, const QString& defaultExtension, const QString& fileName, unsigned flags,
                  const QString& filter, QWidget* parent);

    // What the caller sets before DoModal: the starting folder, the title and the flags.
    struct OpenFileName {
        QString lpstrInitialDir;
        QString lpstrTitle;
        unsigned Flags = 0;
    } m_ofn;

    // Runs the chooser; IDOK (1) when a folder was chosen, IDCANCEL (2) otherwise.
    int DoModal();

    // After IDOK: the chosen folder, a separator and kFolderDialogFileName.
    QString GetPathName() const { return m_strPathName; }

    bool isOpenFileDialog() const { return m_bOpenFileDialog; }
    QString defaultExtension() const { return m_strDefaultExtension; }
    QString initialFileName() const { return m_strFileName; }
    QString filter() const { return m_strFilter; }

private:
    bool m_bOpenFileDialog;
    QString m_strDefaultExtension;
    QString m_strFileName;
    QString m_strFilter;
    QWidget* m_pParent; // not owned
    QString m_strPathName;
};

// The name placed after the chosen folder in the answer of CFolderDialog; it names no file that is ever opened.
inline constexpr const char* kFolderDialogFileName = "folder.sel";

// The path of a file cut just before the separator that precedes its name part (the empty text for a file in the
// root folder, "/name"); nothing when the path holds no separator.
std::optional<QString> directoryPartOfPath(const QString& path);
