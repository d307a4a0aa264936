#pragma once

#include "data/CourseSource.h"

#include <QString>
#include <QStringList>

// Makes the model recordings that the source needs and that sourceDirectory/course/<stem>/ lacks (none of the
// recording extensions there for the speaker and key) with espeak-ng, speaker A and speaker B in two voices of the
// language (an espeak-ng language name such as "es"), as the demo course's build does: mono 16-bit PCM WAVE at
// 22 050 Hz, each written whole. *made gets the course-relative path of each recording made, *errors what failed.
bool speakMissingRecordings(const CourseSource& source, const QString& sourceDirectory, const QString& language,
                            QStringList* made, QStringList* errors);
