/*
 * Supplies the picture quiz as right pane, with commands routed to both panes, and marks the panel
 * as kind 5.
 */
#include "SplitFrame5.h"

#include "quiz/PictureQuizView.h"

using namespace platform;

CSplitFrame5::CSplitFrame5()
    : CSplitFrame(runtimeClass<CPictureQuizView>(), InactivePane::Routed) {
    m_wndPanel.setWindowKind(5);
}
