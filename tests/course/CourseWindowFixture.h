#pragma once

// The course window of the course tests: a main frame with the course window's template. theApp() exists for help
// and the window-kind commands (its templates are not registered, so a test opens no other window).

#include "app/CourseFrame1.h"
#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "core/Resource.h"
#include "course/CourseDoc.h"
#include "course/CourseTextView.h"
#include "data/CourseNames.h"
#include "platform/DocTemplate.h"

#include <QPointer>

struct CourseWindow {
    CTrainerApp app;
    platform::CDocTemplate courseTemplate{res::IDR_COURSE, platform::runtimeClass<CCourseDoc>(),
                                          platform::runtimeClass<CCourseFrame1>(),
                                          platform::runtimeClass<CCourseTextView>()};
    CMainFrame main;
    QPointer<CCourseDoc> doc;
    // The view of the window open() opened; null once its frame has gone.
    QPointer<CCourseTextView> view;

    explicit CourseWindow(bool show = true) {
        main.LoadFrame(res::IDR_MAINFRAME);
        if (show)
            main.show();
    }
    // The windows go before the main frame, as at the end of the program.
    ~CourseWindow() {
        courseTemplate.CloseAllDocuments();
        main.hide();
    }
    CourseWindow(const CourseWindow&) = delete;
    CourseWindow& operator=(const CourseWindow&) = delete;

    // Opens the window as the window-kind command does and shows the current record.
    bool open() {
        doc = dynamic_cast<CCourseDoc*>(courseTemplate.OpenDocumentFile(QLatin1String(kCourseDocumentName)));
        if (!doc)
            return false;
        doc->ShowCurrentRecord();
        view = doc->FindView<CCourseTextView>();
        return view;
    }
    // The document's view as it is now.
    CCourseTextView* currentView() const { return doc ? doc->FindView<CCourseTextView>() : nullptr; }
    QString childCaption() const {
        platform::CMDIChildWnd* child = main.MDIGetActive();
        return child ? child->GetWindowText() : QString();
    }
};
