#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "core/UsageTime.h"
#include "common/TestFixture.h"
#include "course/CourseDoc.h"
#include "course/CoursePage.h"
#include "course/CourseTextView.h"
#include "app/MainFrame.h"
#include "menus/TipDialog.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/LogFont.h"
#include "platform/Profile.h"
#include "quiz/QuizDoc.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <climits>

using namespace platform;

namespace {

// The stored texts of the table: the extremes of a signed 32-bit integer, -1, a number beyond 32 bits and a text
// that is no number.
const char* const kExtremes[] = {"2147483647", "-2147483648", "-1", "99999999999999999999", "x"};

void writeTip(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// "Section/Entry=text;..." into the settings file, as a hand-edited file holds them.
void store(const QString& assignments) {
    for (const QString& assignment : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype slash = assignment.indexOf(QLatin1Char('/'));
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        profile().writeString(assignment.left(slash).toLatin1().constData(),
                              assignment.mid(slash + 1, equals - slash - 1).toLatin1().constData(),
                              assignment.mid(equals + 1));
    }
}

int rawInt(settings::Key key) {
    return profile().readInt(key.section, key.entry, -99);
}

// The window kind of the active child window; -1 when none is open.
int activeKind(const CTrainerApp& app) {
    CMDIChildWnd* child = app.mainFrame()->MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    for (int kind = 0; doc && kind < 13; ++kind) {
        if (doc->GetDocTemplate() == app.templateOfKind(kind))
            return kind;
    }
    return -1;
}

CQuizDoc* openQuiz(CTrainerApp& app, int command) {
    app.mainFrame()->SendCommand(command);
    CMDIChildWnd* child = app.mainFrame()->MDIGetActive();
    return child ? dynamic_cast<CQuizDoc*>(child->GetActiveDocument()) : nullptr;
}

} // namespace

// Every integer setting that the program computes with, stored at the extremes in the real settings file and
// read by the real program: what the program goes by. Values outside a setting's range count as its default.
class TestSettingRanges : public QObject {
    Q_OBJECT
private slots:
    void extremeValues_data();
    void extremeValues();
};

void TestSettingRanges::extremeValues_data() {
    QTest::addColumn<QString>("probe");  // what the program is asked
    QTest::addColumn<QString>("stored"); // "Section/Entry=text;..."
    QTest::addColumn<int>("used");       // its answer

    struct Setting {
        const char* probe;
        const char* key;
        QList<int> used; // for each of kExtremes
    };
    const int d = 0;                         // the default of the positions and the usage parts
    const int typeSize = 36;                 // font A of the default type size "24": 24 · 144 / 96 pixels per inch
    const QList<int> pane = {d, d, d, d, d}; // every extreme lies outside the positions' range
    const QList<Setting> settingsTable = {
        // The status bar's unit pane shows u + 1.
        {"unit pane", "Program/UnitIndex", pane},
        {"unit pane, second course", "Course2/UnitIndex", pane},
        // The record the course page draws.
        {"course page record", "Program/RecordIndex", pane},
        {"course page record, second course", "Course2/RecordIndex", pane},
        // The usage total joined at start-up from the parts (the others stay 0).
        {"usage total", "Usage/UsageDays", {d, d, -86400, d, d}},
        {"usage total", "Usage/UsageHours", {d, d, -3600, d, d}},
        {"usage total", "Usage/UsageMinutes", {d, d, -60, d, d}},
        {"usage total", "Usage/UsageSeconds", {d, d, -1, d, d}},
        // The height of the default text font that start-up stores.
        {"stored text font height", "Program/FontSize", {60, 60, -1, 60, 60}},
        // Font A of the course page, from TypeSizeA of the first text type's section.
        {"course page font A height", "TextType1/TypeSizeA", {typeSize, typeSize, -2, typeSize, typeSize}},
        // The tip shown at start-up.
        {"tip shown", "Tips/TipNumber", {1, 1, 1, 1, 1}},
        // The picture quiz's type A, the word quiz's types and the unit test's type B, as the documents keep them.
        {"picture quiz type A", "PictureQuiz/QuizTypeA", {15, 15, 15, 15, 15}},
        {"word quiz type A", "WordQuiz/QuizTypeA", {15, 15, 15, 15, 15}},
        {"word quiz type B", "WordQuiz/QuizTypeB", {0, 0, 0, 0, 0}},
        {"unit test type B", "Program/TextType", {1, 1, 1, 1, 1}},
        // Compared only: a kind outside 0 to 12 opens nothing; not a number reads as kind 0.
        {"window opened at start-up", "Window/LastWindowKind", {-1, -1, -1, 0, 0}},
        // The timer of timed stepping: never shorter than 10 ms.
        {"stepping interval", "Stepping/AutoStepInterval", {INT_MAX, 10, 10, 5000, 5000}},
    };
    for (const Setting& s : settingsTable) {
        for (int i = 0; i < 5; ++i)
            QTest::addRow("%s=%s", s.key, kExtremes[i])
                << QString::fromLatin1(s.probe) << QStringLiteral("%1=%2").arg(QLatin1String(s.key), kExtremes[i])
                << s.used.at(i);
    }
    // In range, but beyond what any split gives: the sum stops at the 32-bit limit.
    QTest::addRow("usage of 24855 days 23:59:59")
        << QStringLiteral("usage total")
        << QStringLiteral("Usage/UsageDays=24855;Usage/UsageHours=23;Usage/UsageMinutes=59;Usage/UsageSeconds=59")
        << INT_MAX;
    QTest::addRow("usage of -24855 days -23:59:59")
        << QStringLiteral("usage total")
        << QStringLiteral("Usage/UsageDays=-24855;Usage/UsageHours=-23;Usage/UsageMinutes=-59;Usage/UsageSeconds=-59")
        << INT_MIN;
}

void TestSettingRanges::extremeValues() {
    QFETCH(QString, probe);
    QFETCH(QString, stored);
    QFETCH(int, used);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::ResumeOption, 1);
    settings::writeInt(settings::LastWindowKind, 1);
    if (probe.endsWith(QLatin1String("second course")))
        settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    // Tips 1 and 2, and one whose number is the largest integer: a course may hold any file name.
    writeTip(CTipDialog::firstTipPath(), "1");
    writeTip(CTipDialog::tipPath(2), "2");
    writeTip(CTipDialog::tipPath(INT_MAX), "2147483647");
    store(stored);
    int tipShown = 0;
    env.onNextModal([&](QDialog* d) {
        if (auto* tip = qobject_cast<CTipDialog*>(d))
            tipShown = tip->m_nTip;
        d->reject();
        return int(QDialog::Rejected);
    });

    int answer = -99;
    {
        // The program runs from the build's folder, which holds the demo course's catalogues, units and word lists.
        CTrainerApp app;
        QVERIFY(app.InitInstance());
        CMainFrame* main = app.mainFrame();
        if (probe.startsWith(QLatin1String("unit pane"))) {
            const QString text = main->pane(main->CommandToIndex(res::ID_INDICATOR_UNIT))->text();
            QVERIFY2(text.startsWith(QLatin1String("Unit ")), qPrintable(text));
            answer = text.mid(5).toInt() - 1;
        } else if (probe.startsWith(QLatin1String("course page record"))) {
            QCOMPARE(activeKind(app), 1);
            const CoursePosition& position = CCourseDoc::GetActive()->position();
            CoursePageInput input;
            input.unit = position.unit();
            input.record = position.record();
            answer = layoutCoursePage(input).record;
        } else if (probe == QLatin1String("usage total")) {
            answer = app.m_totalUsage;
        } else if (probe == QLatin1String("stored text font height")) {
            answer =
                LogFont::fromBytes(profile().readBytes(settings::TextFont.section, settings::TextFont.entry)).lfHeight;
        } else if (probe == QLatin1String("course page font A height")) {
            answer = layoutCoursePage({}).fontA.lfHeight;
        } else if (probe == QLatin1String("tip shown")) {
            answer = tipShown;
        } else if (probe == QLatin1String("picture quiz type A")) {
            CQuizDoc* doc = openQuiz(app, res::ID_OPEN_KIND5);
            QVERIFY(doc);
            answer = doc->m_wTypeA;
        } else if (probe.startsWith(QLatin1String("word quiz"))) {
            CQuizDoc* doc = openQuiz(app, res::ID_OPEN_KIND6);
            QVERIFY(doc);
            answer = probe.endsWith(QLatin1Char('A')) ? doc->m_wTypeA : doc->m_wTypeB;
        } else if (probe == QLatin1String("unit test type B")) {
            CQuizDoc* doc = openQuiz(app, res::ID_OPEN_KIND9);
            QVERIFY(doc);
            answer = doc->m_wTypeB;
        } else if (probe == QLatin1String("window opened at start-up")) {
            answer = activeKind(app);
        } else if (probe == QLatin1String("stepping interval")) {
            QCOMPARE(activeKind(app), 1);
            main->SendCommand(res::ID_STEP_TIMED_FORWARD);
            auto* view = main->MDIGetActive()->GetActiveDocument()->FindView<CCourseTextView>();
            QVERIFY(view && view->isTimerActive());
            answer = view->timerInterval();
            main->SendCommand(res::ID_STEP_STOP);
        } else {
            QFAIL(qPrintable(probe));
        }
        main->grab(); // every window paints with what it read
        app.ExitInstance();
    }
    QCOMPARE(answer, used);

    // The end of the program writes the total back in parts that join to it again, and the next tip's number.
    if (probe == QLatin1String("usage total")) {
        const usage::Parts parts = usage::split(used);
        QCOMPARE((QList<int>{rawInt(settings::UsageDays), rawInt(settings::UsageHours), rawInt(settings::UsageMinutes),
                             rawInt(settings::UsageSeconds)}),
                 (QList<int>{parts.days, parts.hours, parts.minutes, parts.seconds}));
    }
    QCOMPARE(qint64(rawInt(settings::TipNumber)), qint64(tipShown) + 1);
}

QTEST_MAIN(TestSettingRanges)
#include "tst_settingranges.moc"
