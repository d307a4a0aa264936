/*
 * Builds the course settings dialog and moves values between its controls and the settings. The
 * constructor creates the controls of both roles, then fills them through setType() and
 * setInterval(). From then on a change of row in a type list reloads that role's colour, face and
 * size from the section of the new type, so edits made for the previous type are dropped unless
 * save() ran before. The section entries are chosen by role, while the section itself is chosen by
 * type. Closing the dialog writes nothing by itself; save() is a separate call.
 */
#include "CourseSettingsDialog.h"

#include "ColourList.h"
#include "CoursePage.h"
#include "TextTypes.h"
#include "TypePictureList.h"
#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "platform/CmdTarget.h"
#include "platform/Profile.h"
#include "platform/Resources.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

using platform::loadString;

namespace {

// Strings of the dialog.
constexpr int IDS_TITLE = 28720;
constexpr int IDS_FIRST_ROLE = 28721;
constexpr int IDS_SECOND_ROLE = 28722;
constexpr int IDS_TYPE = 28723;
constexpr int IDS_COLOUR = 28724;
constexpr int IDS_FACE = 28725;
constexpr int IDS_SIZE = 28726;
constexpr int IDS_INTERVAL = 28727;
constexpr int IDS_MILLISECONDS = 28728;
constexpr int IDS_ROLES_HINT = 28729;

// The spin box holds its value within these bounds, so a stored size of 3 is shown, and later
// saved, as 6.
constexpr int kMinimumSize = 6;
constexpr int kMaximumSize = 96;
// In milliseconds: a tenth of a second up to ten minutes. A stored interval of 50 is shown as 100.
constexpr int kMinimumInterval = 100;
constexpr int kMaximumInterval = 600000;
constexpr int kDefaultInterval = 5000;

// Callers keep the returned array in a local variable while they use its constData() pointer. An
// empty result means that the type has no section to read or write.
QByteArray sectionOf(int type) {
    return GetTypeSectionOf(type).toLatin1();
}

// Role 1 takes the A entries and role 0 the B entries. One type chosen for both roles therefore
// keeps two separate sets of values in the same section.
const char* colourEntry(int role) {
    return role != 0 ? settings::kColourIndexA : settings::kColourIndexB;
}
const char* faceEntry(int role) {
    return role != 0 ? settings::kTypeFaceA : settings::kTypeFaceB;
}
const char* sizeEntry(int role) {
    return role != 0 ? settings::kTypeSizeA : settings::kTypeSizeB;
}
// The key that holds which type a role uses, as opposed to the entries above, which lie inside
// that type's section.
settings::Key typeKey(int role) {
    return role != 0 ? settings::TextType : settings::SecondTextType;
}

constexpr int kTypePictureWidth = 60;
constexpr int kColourItemWidth = 48;

// A list wide enough for items of itemWidth pixels beside its vertical scroll bar.
int listWidth(const QListWidget* list, int itemWidth) {
    // The frame counts on both sides and 2 pixels are spare: items of 60 with a scroll bar of 16
    // and a frame of 1 give 60 + 16 + 2 + 2 = 80.
    return itemWidth + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * list->frameWidth() + 2;
}

// Text that is not a number converts to 0, so an unusable resource string ends in 24.
int defaultSize() {
    const int size = loadString(IDS_DEFAULT_TYPE_SIZE).toInt();
    return size > 0 ? size : 24;
}

} // namespace

CCourseSettingsDialog::CCourseSettingsDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_nIDTemplate(templateId) {
    setObjectName(QStringLiteral("courseSettingsDialog"));
    setWindowTitle(loadString(IDS_TITLE));

    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(loadString(IDS_ROLES_HINT), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* roles = new QHBoxLayout;
    roles->addWidget(createRole(1, loadString(IDS_FIRST_ROLE)));
    roles->addWidget(createRole(0, loadString(IDS_SECOND_ROLE)));
    layout->addLayout(roles);

    auto* intervalRow = new QHBoxLayout;
    m_intervalBox = new QSpinBox(this);
    platform::setControlId(m_intervalBox, IDC_INTERVAL);
    m_intervalBox->setRange(kMinimumInterval, kMaximumInterval);
    m_intervalBox->setSingleStep(500);
    m_intervalBox->setSuffix(loadString(IDS_MILLISECONDS));
    auto* intervalLabel = new QLabel(loadString(IDS_INTERVAL), this);
    intervalLabel->setBuddy(m_intervalBox);
    intervalRow->addWidget(intervalLabel);
    intervalRow->addWidget(m_intervalBox);
    intervalRow->addStretch(1);
    layout->addLayout(intervalRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK and Cancel only end the dialog with their result code.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // This must come after both createRole() calls and the creation of the interval box, as the
    // setters use those controls without a check.
    setType(1, settings::readInt(settings::TextType, 1));
    setType(0, settings::readInt(settings::SecondTextType, 1));
    setInterval(settings::readInt(settings::AutoStepInterval, kDefaultInterval));
}

// Creates the controls of one role and stores them in its Role struct; the group box owns them as
// their parent. Any template other than IDD_WIDE gets the narrow sizes.
QWidget* CCourseSettingsDialog::createRole(int role, const QString& title) {
    Role& r = roleOf(role);
    const bool wide = m_nIDTemplate == IDD_WIDE;
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);

    r.typeList = new CTypePictureList(box);
    platform::setControlId(r.typeList, role != 0 ? IDC_FIRST_TYPE : IDC_SECOND_TYPE);
    r.typeList->FillTypePictures();
    r.typeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r.typeList->setFixedSize(listWidth(r.typeList, kTypePictureWidth), wide ? 200 : 124);
    r.caption = new QLabel(box);
    platform::setControlId(r.caption, role != 0 ? IDC_FIRST_CAPTION : IDC_SECOND_CAPTION);

    r.colourList = new CColourList(box);
    platform::setControlId(r.colourList, role != 0 ? IDC_FIRST_COLOUR : IDC_SECOND_COLOUR);
    r.colourList->FillColours();
    r.colourList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r.colourList->setFixedSize(listWidth(r.colourList, kColourItemWidth), wide ? 200 : 124);
    r.swatch = new QLabel(box);
    r.swatch->setFixedSize(48, 16);
    r.swatch->setFrameShape(QFrame::Box);

    auto* typeLabel = new QLabel(loadString(IDS_TYPE), box);
    typeLabel->setBuddy(r.typeList);
    auto* colourLabel = new QLabel(loadString(IDS_COLOUR), box);
    colourLabel->setBuddy(r.colourList);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(colourLabel, 0, 1);
    grid->addWidget(r.typeList, 1, 0);
    grid->addWidget(r.colourList, 1, 1);
    grid->addWidget(r.caption, 2, 0);
    grid->addWidget(r.swatch, 2, 1);

    auto* form = new QFormLayout;
    r.faceBox = new QFontComboBox(box);
    platform::setControlId(r.faceBox, role != 0 ? IDC_FIRST_FACE : IDC_SECOND_FACE);
    r.faceBox->setMaximumWidth(wide ? 260 : 200);
    r.sizeBox = new QSpinBox(box);
    platform::setControlId(r.sizeBox, role != 0 ? IDC_FIRST_SIZE : IDC_SECOND_SIZE);
    r.sizeBox->setRange(kMinimumSize, kMaximumSize);
    form->addRow(loadString(IDS_FACE), r.faceBox);
    form->addRow(loadString(IDS_SIZE), r.sizeBox);
    grid->addLayout(form, 3, 0, 1, 2);

    // Connected last because the handler reaches the caption, colour list, swatch, face box and
    // size box, which must all exist by then. Filling the lists above therefore triggers no
    // loading.
    connect(r.typeList, &QListWidget::currentRowChanged, this, [this, role] {
        loadTypeValues(role);
        showCaption(role);
    });
    connect(r.colourList, &QListWidget::currentRowChanged, this, [this, role] { showSwatch(role); });
    return box;
}

int CCourseSettingsDialog::type(int role) const {
    return roleOf(role).typeList->currentRow();
}

// The list translates its row into a colour index, with row -1 standing for no selection.
int CCourseSettingsDialog::colourIndex(int role) const {
    const CColourList* list = roleOf(role).colourList;
    return list->colourIndexAt(list->currentRow());
}

QString CCourseSettingsDialog::face(int role) const {
    return roleOf(role).faceBox->currentFont().family();
}

int CCourseSettingsDialog::size(int role) const {
    return roleOf(role).sizeBox->value();
}

int CCourseSettingsDialog::interval() const {
    return m_intervalBox->value();
}

// A type outside the list, such as 20 in a list of 18, becomes row -1, which means no type is
// chosen.
void CCourseSettingsDialog::setType(int role, int type) {
    CTypePictureList* list = roleOf(role).typeList;
    const int row = type >= 0 && type < list->count() ? type : -1;
    // The list signals only a change of row. When the row stays the same, the values are loaded
    // here directly; otherwise setCurrentRow() below does it through the connected handler.
    if (list->currentRow() == row) {
        loadTypeValues(role);
        showCaption(role);
    }
    list->setCurrentRow(row);
}

void CCourseSettingsDialog::setColourIndex(int role, int index) {
    CColourList* list = roleOf(role).colourList;
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    // Needed when the row does not change, since the list then emits no signal and the swatch
    // would keep its old state.
    showSwatch(role);
}

void CCourseSettingsDialog::setFace(int role, const QString& face) {
    roleOf(role).faceBox->setCurrentFont(QFont(face));
}

void CCourseSettingsDialog::setSize(int role, int size) {
    roleOf(role).sizeBox->setValue(size);
}

void CCourseSettingsDialog::setInterval(int milliseconds) {
    m_intervalBox->setValue(milliseconds);
}

// Overwrites the colour, face and size controls of the role with stored values and writes nothing
// to the settings.
void CCourseSettingsDialog::loadTypeValues(int role) {
    const QByteArray section = sectionOf(type(role));
    // Without a section there is nothing to read, so the role shows colour 0, the default face and
    // the default size.
    if (section.isEmpty()) {
        setColourIndex(role, 0);
        setFace(role, QString::fromUtf8(kDefaultFace));
        setSize(role, defaultSize());
        return;
    }
    const platform::Profile& p = platform::profile();
    // A stored index outside the colour list leaves no colour chosen, and save() then leaves that
    // entry as it is.
    setColourIndex(role, p.readInt(section.constData(), colourEntry(role), 0));
    setFace(role, p.readString(section.constData(), faceEntry(role), QString::fromUtf8(kDefaultFace)));
    // The size the course page goes by (a stored size out of range counts as not stored).
    const int stored = settings::readInt(section.constData(), sizeEntry(role), settings::kFontHeightRange, 0);
    // The 0 passed as default above marks a size that is not stored.
    setSize(role, stored > 0 ? stored : defaultSize());
}

void CCourseSettingsDialog::showCaption(int role) {
    roleOf(role).caption->setText(GetTypeCaption(type(role)));
}

void CCourseSettingsDialog::showSwatch(int role) {
    const Role& r = roleOf(role);
    const int index = colourIndex(role);
    // An empty style sheet removes the colour of an earlier choice when no colour is selected.
    r.swatch->setStyleSheet(index < 0 ? QString()
                                      : QStringLiteral("background-color: %1").arg(typeColourOfIndex(index).name()));
}

void CCourseSettingsDialog::save() const {
    // The order of the roles does not matter: even with the same type in both, they write
    // different entries.
    for (int role : {1, 0}) {
        const int t = type(role);
        const QByteArray section = sectionOf(t);
        // Skipping before the type key is written keeps the stored type of a role that has none
        // chosen.
        if (section.isEmpty())
            continue;
        platform::Profile& p = platform::profile();
        settings::writeInt(typeKey(role), t);
        if (const int index = colourIndex(role); index >= 0)
            p.writeInt(section.constData(), colourEntry(role), index);
        p.writeString(section.constData(), faceEntry(role), face(role));
        p.writeString(section.constData(), sizeEntry(role), QString::number(size(role)));
    }
    // Outside the loop, so the interval is written even when both roles were skipped.
    settings::writeInt(settings::AutoStepInterval, interval());
}
