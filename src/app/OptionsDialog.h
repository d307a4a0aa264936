#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

// The options: the course folder, what start-up reopens (resume choice 0, 1, 2) and what the end of a unit does
// (0 next unit, 1 unit test, 2 ask) and the interface language, which takes effect at the next start. It shows the
// stored values; save() writes them.
class COptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDialog(QWidget* parent = nullptr);

    int resumeChoice() const;
    int unitEndChoice() const;
    QString courseDirectory() const;
    // A language code of platform::shippedLanguages(), or empty for the system's language.
    QString interfaceLanguage() const;
    void setResumeChoice(int choice);
    void setUnitEndChoice(int choice);
    void setCourseDirectory(const QString& directory);
    void setInterfaceLanguage(const QString& language);

    // Writes ResumeOption, UnitEndAction, CourseDirectory and InterfaceLanguage.
    void save() const;

    void accept() override;

private:
    void browse();

    QLineEdit* m_courseDirectoryEdit;
    QButtonGroup* m_resumeGroup;
    QButtonGroup* m_unitEndGroup;
    QComboBox* m_languageComboBox;
};
