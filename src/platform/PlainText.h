#pragma once

#include <QString>

namespace platform {

// Texts from outside the program (course files, tips, the learner's files, the settings) handed to the places
// where a Qt widget reads markup into a text. Each gives what to hand the widget so that it shows the text
// exactly as it stands; labels and message boxes take Qt::PlainText instead.

// For a tool tip (QToolTip::showText, setToolTip): Qt shows a text that looks like HTML as rich text, and would
// load the pictures it names. Such a text is escaped into a paragraph that keeps its white space; any other text
// is shown as plain text already and is returned unchanged.
QString plainToolTip(const QString& text);

// For a window title, where "[*]" stands for the mark of a modified window: each one doubled.
QString plainWindowTitle(const QString& text);

// For the text of a button, where "&" marks the mnemonic: each one doubled.
QString plainButtonText(const QString& text);

} // namespace platform
