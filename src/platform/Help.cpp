#include "Help.h"

#include "RegularFile.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

namespace {

// The help window: a browser of the help pages that Escape and Ctrl+W close, as they close other windows. It reads
// its pages and their pictures from regular files only: a FIFO among them would stop the program for good, a device
// like /dev/zero would be read without end.
class HelpBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = source().resolved(name);
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        QFile file;
        if (!openRegularFile(file, url.toLocalFile()))
            return QVariant();
        return file.readAll();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool closeKey = (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
                              (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier);
        if (closeKey) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

QPointer<QTextBrowser>& helpWindow() {
    static QPointer<QTextBrowser> w;
    return w;
}

} // namespace

void showHelpTopic(const QString& helpFile, int context, int command) {
    QPointer<QTextBrowser>& w = helpWindow();
    if (!w) {
        w = new HelpBrowser;
        w->setObjectName(QStringLiteral("helpWindow"));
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
