/*
 * Builds the options form, fills it from the settings and writes it back only when save() is
 * called, so cancelling changes nothing. Each radio group uses the button's position as its id,
 * and that id is the number stored in the settings. The setters bring out-of-range values back to
 * a valid choice, and accept() keeps the dialog open until the course folder exists. save() does
 * not repeat that check, so it belongs after an accepted dialog.
 */
#include "OptionsDialog.h"

#include "core/Settings.h"
#include "platform/System.h"
#include "platform/Translations.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Button ids follow the order of the labels, starting at 0. These ids are what gets stored, so
// reordering or inserting labels changes the meaning of settings already saved. The group belongs
// to the parent, the buttons to the box.
QButtonGroup* addChoices(QWidget* parent, QVBoxLayout* layout, const QString& title, const QStringList& labels) {
    auto* box = new QGroupBox(title, parent);
    auto* boxLayout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < labels.size(); ++i) {
        auto* radio = new QRadioButton(labels[i], box);
        group->addButton(radio, i);
        boxLayout->addWidget(radio);
    }
    layout->addWidget(box);
    return group;
}

// A language's name in that language, as a learner looks for it in a list ("Deutsch", "Español").
QString nativeLanguageName(const QString& code) {
    const QString name = QLocale(code).nativeLanguageName();
    // Only the first letter is raised, as some languages write their own name in lower case:
    // "español" becomes "Español". A code for which Qt has no name is shown as it is.
    return name.isEmpty() ? code : name.left(1).toUpper() + name.mid(1);
}

} // namespace

COptionsDialog::COptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Options"));
    setObjectName(QStringLiteral("optionsDialog"));
    auto* layout = new QVBoxLayout(this);

    auto* folderBox = new QGroupBox(tr("Course folder (recordings, pictures and tips)"), this);
    auto* folderLayout = new QHBoxLayout(folderBox);
    m_courseDirectoryEdit = new QLineEdit(folderBox);
    m_courseDirectoryEdit->setObjectName(QStringLiteral("courseDirectoryEdit"));
    m_courseDirectoryEdit->setMinimumWidth(360);
    auto* browseButton = new QPushButton(tr("&Browse..."), folderBox);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    folderLayout->addWidget(m_courseDirectoryEdit, 1);
    folderLayout->addWidget(browseButton);
    layout->addWidget(folderBox);
    connect(browseButton, &QPushButton::clicked, this, &COptionsDialog::browse);

    m_resumeGroup = addChoices(this, layout, tr("At start-up"),
                               {tr("Start with the &unit menu"), tr("&Reopen the window used last"),
                                tr("As&k at the end of each run")});
    m_unitEndGroup = addChoices(this, layout, tr("At the end of a unit"),
                                {tr("Go on with the &next unit"), tr("Take the unit &test"), tr("A&sk each time")});

    auto* languageBox = new QGroupBox(tr("Language of the program"), this);
    auto* languageLayout = new QFormLayout(languageBox);
    m_languageComboBox = new QComboBox(languageBox);
    m_languageComboBox->setObjectName(QStringLiteral("languageComboBox"));
    // The system entry comes first and carries an empty code. setInterfaceLanguage relies on its
    // being index 0.
    m_languageComboBox->addItem(tr("As the system's (%1)").arg(nativeLanguageName(platform::languageOfChoice({}))),
                                QString());
    for (const QString& language : platform::shippedLanguages())
        m_languageComboBox->addItem(nativeLanguageName(language), language);
    languageLayout->addRow(tr("&Language:"), m_languageComboBox);
    languageLayout->addRow(new QLabel(tr("The language changes at the next start of the program."), languageBox));
    layout->addWidget(languageBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("optionsButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDialog::reject);
    layout->addWidget(buttons);

    const QString stored = settings::readString(settings::CourseDirectory);
    // An empty setting shows the default folder. Saving then stores that folder explicitly, even
    // if the learner did not touch the field.
    setCourseDirectory(stored.isEmpty() ? settings::defaultCourseDirectory() : stored);
    setResumeChoice(settings::readInt(settings::ResumeOption, 0));
    // The fallbacks differ: with nothing stored, start-up opens the unit menu (0) and a finished
    // unit leads to its test (1).
    setUnitEndChoice(settings::readInt(settings::UnitEndAction, 1));
    setInterfaceLanguage(settings::readString(settings::InterfaceLanguage));
}

// checkedId() is -1 when no button is checked, and qMax turns that into choice 0.
int COptionsDialog::resumeChoice() const { return qMax(0, m_resumeGroup->checkedId()); }
int COptionsDialog::unitEndChoice() const { return qMax(0, m_unitEndGroup->checkedId()); }
QString COptionsDialog::courseDirectory() const { return m_courseDirectoryEdit->text().trimmed(); }
QString COptionsDialog::interfaceLanguage() const {
    return m_languageComboBox->currentData().toString();
}

void COptionsDialog::setResumeChoice(int choice) {
    // A stored number outside 0 to 2 goes to the nearest end: 7 selects the third button and -3
    // the first.
    if (QAbstractButton* b = m_resumeGroup->button(qBound(0, choice, 2)))
        b->setChecked(true);
}

void COptionsDialog::setUnitEndChoice(int choice) {
    if (QAbstractButton* b = m_unitEndGroup->button(qBound(0, choice, 2)))
        b->setChecked(true);
}

void COptionsDialog::setCourseDirectory(const QString& directory) { m_courseDirectoryEdit->setText(directory); }

void COptionsDialog::setInterfaceLanguage(const QString& language) {
    // A stored language that the program does not ship (a file edited by hand) shows as the system's.
    m_languageComboBox->setCurrentIndex(qMax(0, m_languageComboBox->findData(language)));
}

void COptionsDialog::browse() {
    const QString chosen = platform::chooseDirectory(this, tr("Course folder"), courseDirectory());
    // An empty result means that no folder was chosen, and the typed text stays. The setter only
    // fills the field; the folder is checked in accept().
    if (!chosen.isEmpty())
        setCourseDirectory(QDir::cleanPath(chosen));
}

void COptionsDialog::accept() {
    const QString dir = courseDirectory();
    // The trimmed text must name an existing directory, not a file. Returning without calling the
    // base class keeps the dialog open, with the other choices intact, for another try.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        platform::messageBox(tr("The course folder \"%1\" does not exist. Please choose the folder that holds the "
                                "course's recordings and pictures.")
                                 .arg(dir),
                             QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    QDialog::accept();
}

void COptionsDialog::save() const {
    settings::writeInt(settings::ResumeOption, resumeChoice());
    settings::writeInt(settings::UnitEndAction, unitEndChoice());
    // The path is normalized here as well, since it may have been typed: "/data//course/" is
    // stored as "/data/course".
    settings::writeString(settings::CourseDirectory, QDir::cleanPath(courseDirectory()));
    settings::writeString(settings::InterfaceLanguage, interfaceLanguage());
}
