// The modules the program loads on first use: found beside the programs' folder in the build, their interfaces
// work, and a missing module or entry gives the reason, with the module's path, in place of a crash.
#include "platform/Module.h"
#include "platform/Printing.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include <memory>

class TestModule : public QObject {
    Q_OBJECT
private slots:
    void moduleDirectoryIsLibBesideBin() {
        QCOMPARE(platform::moduleDirectory(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/language-trainer")));
        // The path alone could match by accident of naming, so the file of one real module is
        // looked for in it too.
        QVERIFY(QFileInfo(platform::moduleDirectory() + QStringLiteral("/trainer-print.so")).isFile());
    }

    // Each row breaks one thing: the first names a module without a file, the second a module that
    // exists but has no such entry.
    void missingModuleOrEntryGivesTheReason_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("no such module") << QStringLiteral("trainer-nothing") << QByteArray("trainer_print_support");
        QTest::newRow("no such entry") << QStringLiteral("trainer-print") << QByteArray("trainer_nothing");
    }
    void missingModuleOrEntryGivesTheReason() {
        QFETCH(QString, module);
        QFETCH(QByteArray, entry);
        QString error;
        QVERIFY(!platform::moduleEntry(module, entry.constData(), &error));
        QVERIFY2(error.contains(platform::moduleDirectory() + QLatin1Char('/') + module + QStringLiteral(".so")),
                 qPrintable(error));
        // The path is expected in both rows, the rest differs: a missing entry must be named in
        // the text, a missing file must bring the system's own wording.
        QVERIFY2(error.contains(module == QStringLiteral("trainer-print") ? QString::fromLatin1(entry)
                                                                          : QStringLiteral("No such file")),
                 qPrintable(error));
    }

    void printSupportPrintsAndShowsItsDialogs() {
        int messages = 0;
        // The comma expression counts the box and answers 0; a count still at 0 after
        // printSupport() shows that loading reported no failure.
        platform::setMessageBoxHandler([&](const QString&, const QString&, unsigned) { return ++messages, 0; });
        const platform::PrintSupport* support = platform::printSupport();
        QVERIFY(support);
        QCOMPARE(messages, 0);
        QCOMPARE(platform::printSupport(), support);

        QPrinter* printer = support->newPrinter();
        QVERIFY(printer);
        QCOMPARE(printer->resolution(), QPrinter(QPrinter::HighResolution).resolution());
        const std::unique_ptr<QDialog> print(support->newPrintDialog(printer, nullptr));
        QVERIFY(print);
        QVERIFY(print->inherits("QPrintDialog"));
        int pages = 0;
        // The callback adds 1 only when it is handed the printer made above, so pages stays 0 if
        // the preview paints on another one.
        const std::unique_ptr<QDialog> preview(
            support->newPreviewDialog(printer, nullptr, [&](QPrinter* p) { pages += p == printer; }));
        QVERIFY(preview->inherits("QPrintPreviewDialog"));
        preview->show();
        // Painting may come only once events are processed, so this check runs the event loop and
        // tries again until it holds or times out.
        QTRY_VERIFY(pages > 0);
        preview->hide();
        support->deletePrinter(printer);
        // The handler refers to the local counter and has to go before that goes out of scope.
        platform::setMessageBoxHandler({});
    }
};

QTEST_MAIN(TestModule)
#include "tst_module.moc"
