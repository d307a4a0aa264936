/*
 * Rewrites text so that Qt widgets show its markup characters literally, leaving the caller's
 * string unchanged.
 */
#include "PlainText.h"

#include <QTextDocument>

namespace platform {

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QLatin1String("<p style='white-space:pre'>") + text.toHtmlEscaped() + QLatin1String("</p>");
}

QString plainWindowTitle(const QString& text) {
    QString title = text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// "R&D" becomes "R&&D", which the button shows as "R&D".
QString plainButtonText(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace platform
