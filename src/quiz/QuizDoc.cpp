/*
 * Loads the text types of a quiz window's family, and for some kinds its show flag, from the
 * settings into the document's members, chosen by the stored window kind. Both ways of opening
 * clear the media file entry and call loadFamily, with different fallback types for kind 6.
 * Notices gathered while the document is open are shown by DeleteContents.
 */
#include "QuizDoc.h"

#include "core/QuizFamilies.h"
#include "core/Settings.h"
#include "data/Records.h"
#include "platform/Frame.h"
#include "platform/Profile.h"
#include "platform/System.h"

#include <utility>

using platform::profile;

std::uint16_t pictureQuizTypeB(std::uint16_t typeA, std::uint16_t currentB) {
    if (typeA >= 5 && typeA <= 8)
        return 0;
    if (typeA < kTextTypeCount)
        return 5;
    return currentB;
}

std::uint16_t unitTestTypeB() {
    return std::uint16_t(
        settings::readInt(settings::TextType.section, settings::TextType.entry, settings::kTypeNumberRange, 1));
}

CQuizDoc::CQuizDoc() {
    settings::writeInt(settings::PanelSource, 2);
}

CQuizDoc* CQuizDoc::GetActive() {
    return platform::activeDocument<CQuizDoc>();
}

bool CQuizDoc::OnNewDocument() {
    settings::writeString(settings::QuizMediaFile, QString());
    // When the base class refuses, the media file entry is already cleared, but the family's
    // stored types stay untouched.
    if (!CDocument::OnNewDocument())
        return false;
    loadFamily(15, 0);
    return true;
}

bool CQuizDoc::OnOpenDocument(const QString& name) {
    settings::writeString(settings::QuizMediaFile, QString());
    loadFamily(7, 1);
    return CDocument::OnOpenDocument(name);
}

void CQuizDoc::DeleteContents() {
    // The list is emptied before the first box opens: a box runs an event loop, and a further call
    // or an added notice must neither repeat a text nor change the list being walked.
    const QStringList notices = std::exchange(m_closingNotices, {});
    for (const QString& text : notices)
        platform::messageBox(text, QString(), platform::MB_OK | platform::MB_ICONSTOP);
}

void CQuizDoc::loadFamily(int kind6DefaultA, int kind6DefaultB) {
    const int kind = settings::readInt(settings::LastWindowKind, 0);
    const QuizFamily* family = quizFamily(kind);
    const char* section = family ? family->section : nullptr;
    switch (kind) {
    case 5:
        m_nShowFlag = profile().readInt(section, settings::kQuizShowFlag, 1);
        m_wTypeA = std::uint16_t(settings::readInt(section, settings::kQuizTypeA, settings::kTypeNumberRange, 15));
        // The stored type B is not read for this kind, only derived and overwritten: a stored type
        // A of 6 gives 0.
        m_wTypeB = pictureQuizTypeB(m_wTypeA, m_wTypeB);
        profile().writeInt(section, settings::kQuizTypeA, m_wTypeA);
        profile().writeInt(section, settings::kQuizTypeB, m_wTypeB);
        break;
    case 6:
        m_nShowFlag = profile().readInt(section, settings::kQuizShowFlag, 1);
        m_wTypeA =
            std::uint16_t(settings::readInt(section, settings::kQuizTypeA, settings::kTypeNumberRange, kind6DefaultA));
        m_wTypeB =
            std::uint16_t(settings::readInt(section, settings::kQuizTypeB, settings::kTypeNumberRange, kind6DefaultB));
        break;
    case 9:
        m_wTypeA = 15;
        // Type B comes from the TextType setting rather than the family's section, so the writes
        // below replace whatever pair the section held.
        m_wTypeB = unitTestTypeB();
        profile().writeInt(section, settings::kQuizTypeA, m_wTypeA);
        profile().writeInt(section, settings::kQuizTypeB, m_wTypeB);
        break;
    default:
        break;
    }
}
