/*
 * Reduces the word quiz's pane to the current unit with fixed types. The types are written into
 * the document before the base class initialises or refreshes the pane, so the base code finds
 * them already in place. A refresh also reads the unit again from the settings.
 */
#include "UnitTestSetupView.h"

#include "QuizDoc.h"
#include "core/Settings.h"
#include "course/TypePictureList.h"
#include "data/QuizFiles.h"
#include "data/RecordFiles.h"
#include "platform/Resources.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CUnitTestSetupView::CUnitTestSetupView() {
    setObjectName(QStringLiteral("unitTestSetupView"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_lstTypes, m_lstTypesB, m_pUnitsCaption, m_pUnits})
        w->hide();
    for (QPushButton* button : m_moveButtons)
        button->hide();
    m_pChosenCaption->setText(platform::loadString(IDS_UNIT_TEST_UNIT));
    // The one unit is shown, not chosen.
    m_pChosen->setSelectionMode(QAbstractItemView::NoSelection);
    m_pChosen->setFocusPolicy(Qt::NoFocus);
}

void CUnitTestSetupView::fixTypes() {
    if (CQuizDoc* doc = GetDocument()) {
        doc->m_wTypeA = std::uint16_t(kUnitTestTypeA);
        doc->m_wTypeB = unitTestTypeB();
    }
}

void CUnitTestSetupView::OnInitialUpdate() {
    fixTypes();
    CQuizSetup6View::OnInitialUpdate();
}

void CUnitTestSetupView::FillChosenList() {
    // The stored index may not fit the active course, so it is checked against the unit count;
    // outside that range the chosen list is set empty rather than left with an old unit.
    const int u = settings::readInt(settings::unitIndexKey(), 0);
    QStringList items;
    if (u >= 0 && u < GetUnitCount())
        items.append(chosenUnitItem(GetUnitTitle(u), u));
    setChosenItems(items);
}

void CUnitTestSetupView::RefreshPane() {
    fixTypes();
    FillChosenList();
    CQuizSetup6View::RefreshPane();
}
