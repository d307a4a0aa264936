#include "UnitMenu2View.h"

#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "course/CourseDoc.h"
#include "data/RecordFiles.h"
#include "app/MainFrame.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Resources.h"
#include "platform/System.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

using namespace platform;

namespace {

void makeSecondCourseActive() {
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
}

} // namespace

CUnitMenu2View::CUnitMenu2View()
    : CFormView(unitMenuTemplate(GetSystemMetrics(SM_CXSCREEN))) {
    setObjectName(QStringLiteral("unitMenu2View"));
    m_pHeading = createUnitMenuHeading(form(), titleOfString(res::ID_OPEN_KIND7));
    m_buttons = createUnitMenuButtons(form(), kButtonCount, kFirstButtonId);
    onCommandRange(kFirstButtonId, kFirstButtonId + kButtonCount - 1, [this](int) { OnUnitButton(); });
}

void CUnitMenu2View::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    attachUnitMenuButtons(m_buttons, kFirstPicture, templateId(), this, this);
    // The keyboard starts on the first unit when the window is activated.
    setFocusProxy(m_buttons.first());
    layoutUnitMenu(m_buttons, m_pHeading, templateId(), form()->size());
    makeSecondCourseActive();
}

void CUnitMenu2View::OnUnitButton() {
    const int i = currentCommandId() - kFirstButtonId;
    if (i < 0 || i >= kButtonCount)
        return;
    // Closing the window destroys this view: nothing of it is used after this call.
    OpenSecondCourseUnit(i);
}

void CUnitMenu2View::OpenSecondCourseUnit(int i) {
    makeSecondCourseActive();
    // Every button is a unit, also one beyond the catalogue: the course window decides what it shows then.
    settings::writeInt(settings::UnitIndex2, i);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        main->CloseExerciseDocument();
    settings::writeInt(settings::LastWindowKind, 8);
    if (CTrainerApp* app = theApp(); app && app->m_pTemplateKind1)
        app->m_pTemplateKind1->OpenDocumentFile(QLatin1String(kCourseDocumentName), true);
    if (CCourseDoc* doc = CCourseDoc::GetActive())
        doc->ShowCurrentRecord();
    QApplication::restoreOverrideCursor();
}

void CUnitMenu2View::OnToolTipText(ToolTipRequest& request) {
    if (!request.byWindow)
        return;
    const int id = controlId(request.window);
    settings::writeInt(settings::MarkerMenuButton, id);
    if (id == 0)
        return;
    request.text = fitToolTipBuffer(GetCatalogueField(id - kFirstButtonId, 5));
    request.handled = true;
}

bool CUnitMenu2View::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        ToolTipRequest request;
        request.window = static_cast<QWidget*>(watched);
        OnToolTipText(request);
        showToolTipAnswer(request, event);
        return true;
    }
    return CFormView::eventFilter(watched, event);
}

bool CUnitMenu2View::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        layoutUnitMenu(m_buttons, m_pHeading, templateId(), form()->size());
    return CFormView::viewportEvent(event);
}
