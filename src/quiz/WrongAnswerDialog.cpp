/*
 * Shows a modal box with the two texts of a quiz question, a button that plays its recording and
 * one that closes the box. The constructor builds the widgets once; what they show comes from the
 * settings, which OnInitDialog reads each time DoModal runs. The caller therefore has to store the
 * types, texts and sound path in the settings before calling DoModal.
 */
#include "WrongAnswerDialog.h"

#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "course/TextTypes.h"
#include "platform/CmdTarget.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// A picture button: the named picture for the normal, pressed, focused and disabled looks, sized to it.
QPushButton* makePictureButton(QWidget* parent, int id, const char* picture, int tipId) {
    auto* button = new QPushButton(parent);
    setControlId(button, id);
    const QPixmap pm = loadPicture(QLatin1String(picture));
    QIcon icon;
    // Each mode is filled explicitly, as QIcon would otherwise derive the disabled look by itself.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled})
        addPictureToIcon(icon, QLatin1String(picture), mode);
    button->setIcon(icon);
    button->setProperty("picture", QLatin1String(picture));
    // A picture that did not load leaves the button at its natural size. Otherwise there are 4
    // pixels on each side: a 32 by 32 picture gives a button of 40 by 40.
    if (!pm.isNull()) {
        button->setIconSize(pm.size());
        button->setFixedSize(pm.size() + QSize(8, 8));
    }
    button->setFlat(true);
    button->setToolTip(loadString(tipId));
    return button;
}

QLabel* makeText(QWidget* parent, int id) {
    auto* label = new QLabel(parent);
    setControlId(label, id);
    // Words are shown literally, so a text containing < or & is not taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

QFont quizTypeFont(int type) {
    const TypeFont font = GetTypeFont(type);
    LogFont record = LogFont::make(font.strFace, font.nHeight, 400, 2);
    record.lfQuality = 2;
    return record.toQFont();
}

CWrongAnswerDialog::CWrongAnswerDialog()
    : QDialog(nullptr) {
    setObjectName(QStringLiteral("CWrongAnswerDialog"));
    setWindowTitle(loadString(IDS_WRONG_TITLE));
    m_pTextA = makeText(this, IDC_TEXT_A);
    m_pTextB = makeText(this, IDC_TEXT_B);
    m_btnFirst = makePictureButton(this, IDC_LISTEN, "wrong1", IDS_WRONG_LISTEN_TIP);
    m_btnSecond = makePictureButton(this, IDC_CLOSE, "wrong2", IDS_WRONG_CLOSE_TIP);
    // Enter closes the box unless the other button has the focus.
    m_btnSecond->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(m_pTextA);
    layout->addWidget(m_pTextB);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnFirst);
    buttons->addSpacing(24);
    buttons->addWidget(m_btnSecond);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(m_btnFirst, &QPushButton::clicked, this, &CWrongAnswerDialog::OnListen);
    connect(m_btnSecond, &QPushButton::clicked, this, &CWrongAnswerDialog::OnClose);
}

bool CWrongAnswerDialog::OnInitDialog() {
    const int a = settings::readInt(settings::QuizTypeA, 0);
    const int b = settings::readInt(settings::QuizTypeB, 0);
    m_fontA = quizTypeFont(a);
    m_fontB = quizTypeFont(b);
    m_pTextA->setFont(*m_fontA);
    m_pTextA->update();
    // When the last window kind is 5, the second text is drawn in type A's font as well; for other
    // kinds it gets type B's.
    m_pTextB->setFont(settings::readInt(settings::LastWindowKind, 0) == 5 ? *m_fontA : *m_fontB);
    m_pTextB->update();
    const QString margin = QLatin1String(kSentenceMargin);
    m_pTextA->setText(margin + settings::readString(settings::QuizTextA) + margin);
    m_pTextB->setText(margin + settings::readString(settings::QuizTextB) + margin);

    // Centred on the screen; the division drops the remainder toward zero.
    adjustSize();
    const ScreenInfo screen = screenInfo();
    // Needs the size that adjustSize has just set from the new fonts and texts. On a screen 1920
    // wide a box of 401 goes to 1519 / 2 = 759.
    move((screen.width - width()) / 2, (screen.height - height()) / 2);
    return true;
}

// OnInitDialog has to run first, because the labels have no text until it does.
int CWrongAnswerDialog::DoModal() {
    OnInitDialog();
    return runModal(this);
}

void CWrongAnswerDialog::OnClose() {
    // The labels keep their own copies of the fonts, so these can be released before the box
    // closes.
    m_fontA.reset();
    m_fontB.reset();
    done(QDialog::Accepted);
}

// The path is read at the click, and an empty path or a file that is not there leaves the button
// silent. Playback is asynchronous, so the box stays usable meanwhile.
void CWrongAnswerDialog::OnListen() {
    const QString sound = settings::readString(settings::QuizSound1);
    if (!sound.isEmpty() && QFileInfo(sound).isFile())
        playSoundAsync(sound);
}
