/*
 * Supplies the listening view as right pane, leaves the inactive pane out of command routing and
 * marks the panel as kind 4.
 */
#include "SplitFrame4.h"

#include "course/ListeningView.h"

using namespace platform;

CSplitFrame4::CSplitFrame4()
    : CSplitFrame(runtimeClass<CListeningView>(), InactivePane::Skipped) {
    m_wndPanel.setWindowKind(4);
}
