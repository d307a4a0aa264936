/*
 * Reuses the word quiz view with kind 9, which its lambda and the media panel must both receive.
 */
#include "SplitFrame9.h"

#include "quiz/WordQuizView.h"

using namespace platform;

CSplitFrame9::CSplitFrame9()
    : CSplitFrame([] { return new CWordQuizView(9); }, InactivePane::Routed) {
    m_wndPanel.setWindowKind(9);
}
