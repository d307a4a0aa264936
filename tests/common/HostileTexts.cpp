/*
 * Builds texts that Qt may take for markup and reads back what a widget makes of them. The picture
 * text carries the path of a file under an inotify watch, so a widget that loads it as HTML leaves
 * an open event for opened() to find. The shownText() overloads and shownTitle() work out the
 * visible text from a widget's state, and hoverToolTip() passes the tip's label through the first
 * of them.
 */
#include "HostileTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <sys/inotify.h>
#include <unistd.h>

OpenProbe::OpenProbe()
    : m_dir(QStringLiteral("/tmp/p-XXXXXX")) {
    QFile file(marker());
    if (file.open(QIODevice::WriteOnly))
        file.write("not a picture");
    file.close();
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Added only after the marker is written and closed, so that the probe's own open is not
    // reported.
    if (m_fd >= 0)
        inotify_add_watch(m_fd, QFile::encodeName(marker()).constData(), IN_OPEN);
}

OpenProbe::~OpenProbe() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenProbe::opened() {
    bool seen = false;
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    // Reads until the non-blocking queue is empty, so the next call sees only later opens.
    while (m_fd >= 0 && (n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            seen = seen || (event->mask & IN_OPEN);
            // Records vary in length: a 16-byte header, then len bytes of name.
            p += sizeof(inotify_event) + event->len;
        }
    }
    return seen;
}

OpenProbe::InFolder::InFolder(const OpenProbe& probe)
    : m_previous(QDir::currentPath()) {
    QDir::setCurrent(probe.folder());
}

OpenProbe::InFolder::~InFolder() {
    QDir::setCurrent(m_previous);
}

OpenProbe& openProbe() {
    static OpenProbe probe;
    return probe;
}

QList<HostileText> hostileTexts(bool fileNames) {
    // The marker's path has 19 characters, as in /tmp/p-XXXXXX/m.png, which makes the picture text
    // 31.
    QList<HostileText> texts = {
        {"picture", QStringLiteral("<img src=\"%1\">").arg(openProbe().marker())},
        {"picture in a name", QStringLiteral("Unit <img src=m.png> one")},
        {"link", QStringLiteral("<a href=\"https://example.org\">a</a>")},
        {"bold", QStringLiteral("<b>bold</b> and not")},
        {"style", QStringLiteral("<p style=\"font-size:90pt\">huge</p>")},
        {"entity", QStringLiteral("a &lt; b &amp; c")},
        {"doctype", QStringLiteral("<!DOCTYPE html>text")},
        {"white space", QStringLiteral("  <i>x</i>  two  spaces")},
        {"ampersand", QStringLiteral("Tom & Jerry &Co")},
        {"modified mark", QStringLiteral("Unit [*] one")},
    };
    // A file name cannot hold a "/": a division slash looks the same and leaves the markup as it is.
    if (fileNames) {
        // This changes the path in the first picture too, so that row no longer names the marker.
        for (HostileText& t : texts)
            t.text.replace(QLatin1Char('/'), QChar(0x2215));
    }
    return texts;
}

void addHostileTextRows(bool fileNames) {
    QTest::addColumn<QString>("text");
    for (const HostileText& t : hostileTexts(fileNames))
        QTest::newRow(t.name) << t.text;
}

QString shownText(const QLabel* label) {
    // The text "a &lt; b &amp; c" comes back unchanged from a plain text label, but as "a < b & c"
    // from a rich text one.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString shownText(const QAbstractButton* button) {
    const QString text = button->text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows: "&Co" gives "Co" and "&&" gives "&". An "&" at
        // the very end stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString shownTitle(QWidget* window) {
    // Forces the native window into being; a window never shown has no windowHandle() before that.
    window->winId();
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

QString hoverToolTip(QWidget* widget) {
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &event);
    QString shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // QTipLabel is private to Qt, so the tip is found by its class name.
        if (w->inherits("QTipLabel") && w->isVisible())
            shown = shownText(qobject_cast<QLabel*>(w));
    }
    QToolTip::hideText();
    return shown;
}
