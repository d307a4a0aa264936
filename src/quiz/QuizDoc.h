#pragma once

#include "platform/Document.h"

#include <QStringList>

#include <cstdint>

// The document of the quiz windows (kinds 5, 6 and 9): the working copy of the family's parameters, which the
// settings keep between windows. Opening a window loads the parameters of its family (chosen by LastWindowKind,
// which already holds the kind being opened), normalises them and writes them back where the views and the
// wrong-answer dialog read them; it also points the media panel at the current quiz and clears its media file.
//
// The members start with the values a family has when nothing is stored, so that no path ever writes an unset
// value back: kind 9 does not read the show flag, and kind 5 leaves type B alone when the stored type A lies
// outside the text types.
class CQuizDoc : public platform::CDocument {
    Q_OBJECT
public:
    // Construction makes the media panel follow the current quiz (PanelSource 2).
    CQuizDoc();
    static CQuizDoc* GetActive();

    bool OnNewDocument() override;
    // No part of the program opens a quiz by name; the same loading as OnNewDocument, with the word quiz (kind 6)
    // defaulting to the types 7 and 1.
    bool OnOpenDocument(const QString& name) override;
    int m_nShowFlag = 1;
    std::uint16_t m_wTypeA = 15;
    std::uint16_t m_wTypeB = 5;

    // A message for the learner from a view that goes with the closing document (a score that could not be
    // saved). It is shown once the document's frames are gone (DeleteContents): a message box must not run while
    // a frame is being taken down around the view.
    void addClosingNotice(const QString& text) { m_closingNotices.append(text); }
    // Shows the closing notices, each in a message box with the stop icon.
    void DeleteContents() override;

private:
    void loadFamily(int kind6DefaultA, int kind6DefaultB);

    QStringList m_closingNotices;
};

// Type B of the picture quiz for type A: 0 (the first text type) for the types 5 to 8, 5 for the other text types,
// and currentB for a value outside the text types.
std::uint16_t pictureQuizTypeB(std::uint16_t typeA, std::uint16_t currentB);

// Type B of the unit test: TextType as the document keeps it, in 16 bits (its default 1 when it does not fit).
std::uint16_t unitTestTypeB();
