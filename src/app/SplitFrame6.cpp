/*
 * Uses a lambda as view class because CWordQuizView needs the kind, 6, as a constructor argument.
 */
#include "SplitFrame6.h"

#include "quiz/WordQuizView.h"

using namespace platform;

CSplitFrame6::CSplitFrame6()
    : CSplitFrame([] { return new CWordQuizView(6); }, InactivePane::Routed) {
    m_wndPanel.setWindowKind(6);
}
