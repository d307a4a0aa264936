#include "Help.h"

#include <QApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

namespace {
QPointer<QTextBrowser>& helpWindow() {
    static QPointer<QTextBrowser> w;
    return w;
}
} // namespace

void showHelpTopic(const QString& helpFile, int context, int command) {
    QPointer<QTextBrowser>& w = helpWindow();
    if (!w) {
        w = new QTextBrowser;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setOpenExternalLinks(false);
        w->setOpenLinks(true);
        w->resize(640, 560);
    }
    QUrl url = QUrl::fromLocalFile(helpFile);
    if (command == HELP_CONTEXT)
        url.setFragment(QStringLiteral("topic%1").arg(context));
    w->setSource(url);
    if (command == HELP_CONTEXT)
        w->scrollToAnchor(url.fragment());
    w->setWindowTitle(w->documentTitle().isEmpty() ? QObject::tr("Help") : w->documentTitle());
    w->show();
    w->raise();
    w->activateWindow();
}

QString currentHelpSource() {
    const QPointer<QTextBrowser>& w = helpWindow();
    return w ? w->source().toString() : QString();
}

} // namespace platform
