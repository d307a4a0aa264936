#pragma once

#include <QString>

namespace platform {

enum HelpCommand { HELP_CONTEXT = 1, HELP_CONTENTS = 3 };

// Shows the help file (an HTML page) in the help window: HELP_CONTENTS at its top, HELP_CONTEXT at the topic of
// the context number (the anchor "topic<number>"; the top when the page has no such anchor).
void showHelpTopic(const QString& helpFile, int context, int command);

// What the help window shows now (tests): the file and the anchor.
QString currentHelpSource();

} // namespace platform
