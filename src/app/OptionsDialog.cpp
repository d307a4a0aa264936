#include "OptionsDialog.h"

#include "core/Settings.h"
#include "platform/System.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("optionsButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDialog::reject);
    layout->addWidget(buttons);

    const QString stored = settings::readString(settings::CourseDirectory);
    setCourseDirectory(stored.isEmpty() ? settings::defaultCourseDirectory() : stored);
    setResumeChoice(settings::readInt(settings::ResumeOption, 0));
    setUnitEndChoice(settings::readInt(settings::UnitEndAction, 1));
}

int COptionsDialog::resumeChoice() const { return qMax(0, m_resumeGroup->checkedId()); }
int COptionsDialog::unitEndChoice() const { return qMax(0, m_unitEndGroup->checkedId()); }
QString COptionsDialog::courseDirectory() const { return m_courseDirectoryEdit->text().trimmed(); }

void COptionsDialog::setResumeChoice(int choice) {
    if (QAbstractButton* b = m_resumeGroup->button(qBound(0, choice, 2)))
        b->setChecked(true);
}

void COptionsDialog::setUnitEndChoice(int choice) {
    if (QAbstractButton* b = m_unitEndGroup->button(qBound(0, choice, 2)))
        b->setChecked(true);
}

void COptionsDialog::setCourseDirectory(const QString& directory) { m_courseDirectoryEdit->setText(directory); }

void COptionsDialog::browse() {
    const QString chosen = platform::chooseDirectory(this, tr("Course folder"), courseDirectory());
    if (!chosen.isEmpty())
        setCourseDirectory(QDir::cleanPath(chosen));
}

void COptionsDialog::accept() {
    const QString dir = courseDirectory();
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
    settings::writeString(settings::CourseDirectory, QDir::cleanPath(courseDirectory()));
}
