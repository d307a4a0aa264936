/*
 * Turns the learner's position into what the course windows show and play. The step commands
 * change m_position first and then call ShowCurrentRecord, which stops the sounds, updates the
 * views and captions and chooses the media for the panel. Steps run inside asOneStep, so their
 * setting writes are gathered. Playback builds a SoundSequence from the recordings that exist and
 * hands it to startSounds, whose running number tells the latest sequence from older ones that are
 * still reporting their end.
 */
#include "CourseDoc.h"

#include "CourseNavigation.h"
#include "CourseSettingsDialog.h"
#include "CourseTextView.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "data/CoursePaths.h"
#include "data/RecordFiles.h"
#include "widgets/MediaPanel.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "platform/Help.h"
#include "platform/LogFont.h"
#include "platform/Profile.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QApplication>
#include <QPointer>

using namespace platform;

namespace {

// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    // Qt stacks override cursors, so each construction needs exactly one restore; that is why
    // copying is deleted.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString applicationTitle() {
    return loadString(res::IDS_APPLICATION_TITLE).replace(QLatin1String("%1"), QString());
}

bool fileExists(const QString& path) {
    return platform::isRegularFile(path);
}

// The text of a unit in the caption of the main window (the title for code group 5, as every window shows it).
QString unitTitle(int u) {
    return GetUnitTitle(u);
}

// Runs a step through the course as one: the settings it changes reach the file in one write when it ends (and
// none when nothing changed), and the course files are opened once for all its reads.
void asOneStep(const std::function<void()>& step) {
    // Declared before the batch so that it outlives the step. Steps can nest: OnPrevRecord calls
    // GoToPrevUnit inside its own step.
    CourseFileReads reads;
    profile().batch(step);
}

// The default of the text font command when no font is stored.
constexpr int kDefaultFontHeight = 20;
const QColor kDefaultTextColour(128, 0, 255);

} // namespace

CCourseDoc::CCourseDoc()
    : m_media{settings::readString(settings::MediaFileA), settings::readString(settings::MediaFileB)} {
    settings::writeInt(settings::PanelSource, 0);

    onCommand(res::ID_NEXT_RECORD, [this] { OnNextRecord(); });
    onCommand(res::ID_PREV_RECORD, [this] { OnPrevRecord(); });
    onCommand(res::ID_NEXT_UNIT, [this] { OnNextUnit(); });
    onCommand(res::ID_PREV_UNIT, [this] { OnPrevUnit(); });
    onCommand(res::ID_UNIT_HELP, [this] { OnUnitHelp(); });
    onCommand(res::ID_TEXT_FONT, [this] { OnTextFont(); });
    onCommand(res::ID_COURSE_SETTINGS, [this] { OnCourseSettings(); });
    onCommand(res::ID_COURSE_OPTIONS, [this] { OnCourseOptions(); });
    onCommand(res::ID_COURSE_OPTIONS2, [this] { OnCourseOptions(); });
    onCommand(res::ID_PLAY_RECORD, [this] { OnPlayRecord(); });
}

CCourseDoc* CCourseDoc::GetActive() {
    return activeDocument<CCourseDoc>();
}

bool CCourseDoc::OnOpenDocument(const QString&) {
    m_position.load();
    const int u = m_position.unit();
    // Written before the file check, so UnitName changes even when opening fails.
    settings::writeString(settings::UnitName, GetCatalogueField(u, -1));
    return fileExists(GetUnitFilePath(u));
}

void CCourseDoc::ShowCurrentRecord() {
    CourseFileReads reads;
    const int u = m_position.unit();
    const int n = GetRecordCount(u);
    const QString title = unitTitle(u);
    const QString position = positionText(CoursePosition::shownNumber(m_position.record(), n), n);

    // The sounds of the record shown before end here.
    stopSound();
    // The flag and the counter change before the views update, so a view that reads them while
    // updating sees the values for the new record.
    m_bPlayed = false;
    ++m_nShowCount;
    UpdateAllViews(nullptr);

    if (CMDIFrameWnd* main = AfxGetMainWnd()) {
        main->SetPaneText(0, QString());
        main->SetPanePopOut(0);
        main->SetWindowText(title);
        if (CMDIChildWnd* child = main->MDIGetActive())
            child->SetWindowText(position);
    }

    CMediaPanel* panel = activeMediaPanel();
    if (!panel)
        return;
    // The look-ups run in every mode (they keep MediaFileA and MediaFileB up to date, each written once with its
    // final value); the fast modes show no media.
    Media found = m_media;
    // The order of preference is the clip of name 1, the clip of name 2, then the picture of name
    // 1. A miss empties both members of found, so by the time a picture is accepted the clip is
    // already empty and the panel falls to the picture.
    QString media = lookUpMedia(0, 1, &found);
    if (media.isEmpty())
        media = lookUpMedia(0, 2, &found);
    if (media.isEmpty())
        media = lookUpMedia(1, 1, &found);
    storeMedia(found);
    // Only the local path is cleared: m_media and the settings keep what was found, while the
    // panel is hidden below.
    if (isFastMode(m_nAutoMode))
        media.clear();
    if (media.isEmpty()) {
        panel->hide();
        return;
    }
    panel->ReloadCourseMedia(m_media.clip, m_media.picture);
    panel->setVisible(fileExists(media));
}

void CCourseDoc::GoToPrevUnit(bool bFirstRecord) {
    asOneStep([&] {
        int u = m_position.unit();
        settings::writeString(settings::UnitName, GetCatalogueField(u, -1));
        const int m = GetUnitCount();
        u = previousUnitIndex(u, m);
        settings::writeString(settings::UnitName, GetCatalogueField(u, -1));
        // u is already the previous unit here, so the record count belongs to the unit being
        // entered; the last-record case depends on that.
        m_position.setPosition(u, entryRecordOfPreviousUnit(bFirstRecord, GetRecordCount(u)));
        WaitCursor wait;
        ShowCurrentRecord();
    });
}

QString CCourseDoc::GetUnitDirectory() {
    return unitDirectoryOfUnit(m_position.unit());
}

QString CCourseDoc::GetMediaFile(int nExt, int nField) {
    // The look-up works on a copy because storeMedia compares the result with m_media to decide
    // what to write.
    Media media = m_media;
    const QString path = lookUpMedia(nExt, nField, &media);
    storeMedia(media);
    return path;
}

// Tests one kind of file per call: nExt 0 accepts only the clip, 1 only the picture, and any other
// value is a miss. A hit changes its own member and leaves the other as it was; a miss resets
// both.
QString CCourseDoc::lookUpMedia(int nExt, int nField, Media* media) {
    const QString name = ReadMediaName(m_position.unit(), m_position.contentRecord(), nField);
    const QString directory = GetUnitDirectory();
    const QString pathA = mediaFilePath(directory, name, MediaKind::Clip);
    const QString pathB = picturePath(directory, name);
    if (fileExists(pathA) && nExt == 0) {
        media->clip = pathA;
        return pathA;
    }
    if (fileExists(pathB) && nExt == 1) {
        media->picture = pathB;
        return pathB;
    }
    *media = Media();
    return QString();
}

void CCourseDoc::storeMedia(const Media& media) {
    profile().batch([&] {
        if (media.clip != m_media.clip)
            settings::writeString(settings::MediaFileA, media.clip);
        if (media.picture != m_media.picture)
            settings::writeString(settings::MediaFileB, media.picture);
    });
    // Must follow the comparisons above, which need the old values to detect a change.
    m_media = media;
}

CCourseDoc::RecordingPaths CCourseDoc::recordingPaths(int j) {
    const QString key = ReadSoundKey(m_position.unit(), m_position.record(), j);
    // Without a key no path is built, so the entry counts as having no recording.
    if (key.isEmpty())
        return {};
    const QString directory = GetUnitDirectory();
    return {modelRecordingPath(directory, Speaker::A, key), modelRecordingPath(directory, Speaker::B, key)};
}

bool CCourseDoc::HasRecording(int j) {
    const RecordingPaths paths = recordingPaths(j);
    return fileExists(paths.a) || fileExists(paths.b);
}

void CCourseDoc::appendRecording(SoundSequence& sequence, int j) {
    const RecordingPaths paths = recordingPaths(j);
    const bool a = fileExists(paths.a);
    const bool b = fileExists(paths.b);
    if (!a && !b)
        return;
    // The mark is a step of the sequence, so it is set when playback reaches the entry and not
    // while the sequence is being built. With both files present the steps are mark, A, a pause of
    // 2, B.
    sequence.then([this, j] { setPlayingEntry(j); });
    if (a)
        sequence.play(paths.a);
    if (a && b)
        sequence.pause(2);
    if (b)
        sequence.play(paths.b);
}

// Every start takes a new number, which the end callback carries with it. If sequence 4 ends after
// 5 has started, 4 no longer equals m_nSoundId, so the playing state of 5 stays untouched.
void CCourseDoc::startSounds(SoundSequence& sequence, std::function<void(bool)> onEnd) {
    const int id = ++m_nSoundId;
    m_bSoundsPlaying = !sequence.isEmpty();
    sequence.start(this, [this, id, onEnd = std::move(onEnd)](bool finished) {
        if (id == m_nSoundId) {
            m_bSoundsPlaying = false;
            setPlayingEntry(0);
        }
        if (onEnd)
            onEnd(finished);
        // Checked again because onEnd may itself start a sequence; soundsEnded is then left to the
        // newer one.
        if (id == m_nSoundId)
            emit soundsEnded(finished);
    });
}

// Emits only on a real change, so clearing an entry that is already 0 is silent. The mark stays
// through the pauses, until the next entry with a recording sets its own or the latest sequence
// ends.
void CCourseDoc::setPlayingEntry(int j) {
    if (j == m_nPlayingEntry)
        return;
    m_nPlayingEntry = j;
    emit playingEntryChanged(j);
}

void CCourseDoc::PlayRecording(int j) {
    PlayEntries({j});
}

void CCourseDoc::PlayEntries(const QList<int>& entries, std::function<void(bool)> onEnd) {
    SoundSequence sequence;
    for (int i = 0; i < entries.size(); ++i) {
        appendRecording(sequence, entries[i]);
        // The pause depends on this entry only, not on the next: for entries 1 and 2 where only 1
        // has a recording, the sequence still ends with the pause.
        if (i + 1 < entries.size() && HasRecording(entries[i]))
            sequence.pause(2);
    }
    startSounds(sequence, std::move(onEnd));
}

void CCourseDoc::PlaySpeaker(int j, Speaker speaker) {
    const RecordingPaths paths = recordingPaths(j);
    const QString path = speaker == Speaker::A ? paths.a : paths.b;
    // Returns before startSounds, so a missing file leaves a sequence that is already playing
    // alone.
    if (!fileExists(path))
        return;
    SoundSequence sequence;
    sequence.then([this, j] { setPlayingEntry(j); }).play(path);
    startSounds(sequence, {});
}

void CCourseDoc::PlayAllRecordings(std::function<void(bool)> onEnd) {
    SoundSequence sequence;
    for (int j = 1; j <= 4; ++j) {
        appendRecording(sequence, j);
        // Unlike PlayEntries, this also pauses after the last entry, so onEnd comes two seconds
        // after the final recording.
        if (HasRecording(j))
            sequence.pause(2);
    }
    startSounds(sequence, std::move(onEnd));
}

// Tries to step inside the unit and only then decides what the unit's end means. That decision
// stays outside asOneStep, so neither the batch nor the open course files are held while the
// question waits for an answer.
void CCourseDoc::OnNextRecord() {
    const int u = m_position.unit();
    bool stepped = false;
    asOneStep([&] {
        settings::writeString(settings::UnitName, GetCatalogueField(u, -1));
        if (const std::optional<int> next = nextRecordInUnit(m_position.record(), GetRecordCount(u))) {
            m_position.setRecord(*next);
            WaitCursor wait;
            ShowCurrentRecord();
            stepped = true;
        }
    });
    if (stepped)
        return;
    // The unit test's command closes this document: it is posted, so it runs once this command has returned.
    auto openUnitTest = [] { postCommand(AfxGetMainWnd(), res::ID_OPEN_KIND9); };
    switch (unitEndStep(m_nAutoMode, settings::readInt(settings::UnitEndAction, 1))) {
    case UnitEnd::NextUnit:
        OnNextUnit();
        break;
    case UnitEnd::UnitTest:
        openUnitTest();
        break;
    case UnitEnd::Ask: {
        const QString text = loadString(IDS_UNIT_END_QUESTION).arg(unitTitle(u));
        // Any answer other than Yes moves on to the next unit.
        if (messageBox(text, applicationTitle(), MB_YESNO | MB_ICONSTOP, AfxGetMainWnd()) == IDYES)
            openUnitTest();
        else
            OnNextUnit();
        break;
    }
    case UnitEnd::Nothing:
        break;
    }
}

void CCourseDoc::OnPrevRecord() {
    asOneStep([&] {
        const int u = m_position.unit();
        settings::writeString(settings::UnitName, GetCatalogueField(u, -1));
        const std::optional<int> previous = previousRecordInUnit(m_position.record(), GetRecordCount(u));
        if (!previous) {
            // Reached at the first shown record; false asks for the previous unit's last record,
            // so stepping back continues without a gap.
            GoToPrevUnit(false);
            return;
        }
        m_position.setRecord(*previous);
        WaitCursor wait;
        ShowCurrentRecord();
    });
}

void CCourseDoc::OnNextUnit() {
    asOneStep([&] {
        const int u = m_position.unit();
        settings::writeString(settings::UnitName, GetCatalogueField(u, -1));
        m_position.setPosition(nextUnitIndex(u, GetUnitCount()), 0);
        WaitCursor wait;
        ShowCurrentRecord();
    });
}

void CCourseDoc::OnPrevUnit() {
    // With the automatic mode off the command lands on the first record; in any automatic mode it
    // lands on the last.
    GoToPrevUnit(m_nAutoMode == automode::kOff);
}

void CCourseDoc::OnUnitHelp() {
    const int topic = unitHelpTopic(m_position.isSecondCourse(), m_position.unit());
    if (CWinApp* app = AfxGetApp())
        app->ShowHelp(topic, HELP_CONTEXT);
}

// Starts the font dialog from the stored font and colour, or from the defaults when no font is
// stored, and writes both back only if the dialog is accepted.
void CCourseDoc::OnTextFont() {
    char stored[LogFont::kSize] = {};
    const int length =
        profile().readBlock(settings::TextFont.section, settings::TextFont.entry, stored, LogFont::kSize);
    LogFont record;
    QColor colour = kDefaultTextColour;
    if (length == 0) {
        record = LogFont::make(QString::fromUtf8(kFace15), kDefaultFontHeight, 400, 2);
    } else {
        record = LogFont::fromBytes(QByteArray(stored, length));
        // Prefilled with the bytes of kDefaultTextColour, so the buffer holds a defined colour
        // before the read.
        unsigned char rgb[4] = {128, 0, 255, 0};
        profile().readBlock(settings::TextColour.section, settings::TextColour.entry, rgb, 4);
        colour = QColor(rgb[0], rgb[1], rgb[2]);
    }

    QFont font = record.toQFont(1.0);
    if (chooseFont(AfxGetMainWnd(), &font, &colour)) {
        const QByteArray bytes = LogFont::fromQFont(font).toBytes();
        profile().writeBlock(settings::TextFont.section, settings::TextFont.entry, bytes.constData(),
                             int(bytes.size()));
        // The byte order red, green, blue must match the read above; the fourth byte is written as
        // 0.
        const unsigned char rgb[4] = {(unsigned char)colour.red(), (unsigned char)colour.green(),
                                      (unsigned char)colour.blue(), 0};
        profile().writeBlock(settings::TextColour.section, settings::TextColour.entry, rgb, 4);
    }
    // Runs after a cancelled dialog too, which costs just a repaint.
    if (CCourseTextView* view = FindView<CCourseTextView>())
        view->Invalidate(true);
}

void CCourseDoc::OnCourseSettings() {
    // A screen exactly 640 pixels wide gets the narrow template; 641 is enough for the wide one.
    const int templateId =
        GetSystemMetrics(SM_CXSCREEN) > 640 ? CCourseSettingsDialog::IDD_WIDE : CCourseSettingsDialog::IDD_NARROW;
    CCourseSettingsDialog dialog(templateId, AfxGetMainWnd());
    if (runModal(&dialog) != QDialog::Accepted)
        return;
    // Saving comes first because showing the record reads settings again, such as CourseDirectory
    // when it looks for media.
    dialog.save();
    ShowCurrentRecord();
}

void CCourseDoc::OnCourseOptions() {
    // The options dialog runs before the views are updated: the command is sent, not posted.
    QPointer<CCourseDoc> self(this);
    if (CMDIFrameWnd* main = AfxGetMainWnd())
        main->SendCommand(res::ID_OPTIONS);
    // The document may be destroyed while the options command runs; the QPointer is then null and
    // the update is skipped.
    if (self)
        UpdateAllViews(nullptr);
}

void CCourseDoc::OnPlayRecord() {
    PlayAllRecordings();
}
